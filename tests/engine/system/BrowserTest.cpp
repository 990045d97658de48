/*
 * Runs the browser service with a small shell script in place of the desktop's opener. The script
 * records its argument count and first argument in a file beside itself, and the tests read that
 * file back while frames run. That shows an address arriving unaltered as a single argument, while
 * refused addresses and a missing opener end in exceptions from Open.
 */
#include "engine/system/Browser.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/EngineTest.h"

namespace {

using borl::test::EngineTest;

class BrowserTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // An opener that writes down how many arguments it got and the first one.
    opener_ = DataDir() / "opener.sh";
    // The script writes under a temporary name and renames it when done, because Received() waits
    // merely for the output to exist and must not read half of it. The stream is a temporary
    // object, so the script is closed and complete before it can be run.
    std::ofstream(opener_)
        << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.out.tmp\"\nmv \"$0.out.tmp\" \"$0.out\"\n";
    std::filesystem::permissions(opener_, std::filesystem::perms::owner_all);
    browser().opener = opener_.string();
  }
  engine::Browser& browser() { return runtime().Service<engine::Browser>(); }
  std::filesystem::path Output() const { return opener_.string() + ".out"; }
  // What the opener received, once it has run; frames run meanwhile so that it is collected.
  std::string Received() {
    // Real time bounds the wait. If the opener never runs, the file cannot be opened, the result
    // is empty and the comparison fails instead of the test hanging.
    auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(Output()) && std::chrono::steady_clock::now() < give_up) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::ifstream in(Output());
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::filesystem::path opener_;
};

TEST_F(BrowserTest, HandsTheAddressOverAsOneArgumentWithoutAShell) {
  auto marker = DataDir() / "ran";
  // A shell would expand or split the $( ), semicolon, pipe, backticks, quotes and star, so the
  // text could not come back equal to what was sent.
  std::string address =
      "https://example.org/a?b=1&c=$(touch%20" + marker.string() + ");touch%20" + marker.string() + "|`id`'\"*";
  browser().Open(address);
  EXPECT_EQ(Received(), "1\n" + address + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(BrowserTest, RefusesEverythingButWebAddresses) {
  // Besides other schemes, the list has a leading dash that a program could read as an option,
  // addresses without a host, ones with a space or newline inside, and a scheme that merely begins
  // with "http".
  const char* refused[] = {"ftp://example.org/",
                           "file:///etc/passwd",
                           "javascript:alert(1)",
                           "-a",
                           "",
                           "http:/example.org",
                           "https://",
                           "http:///path",
                           "http://exa mple.org",
                           "http://x.org/\n",
                           "httpx://x.org",
                           "mailto:a@b.c"};
  for (const char* address : refused) {
    EXPECT_FALSE(engine::Browser::IsWebAddress(address)) << address;
    EXPECT_THROW(browser().Open(address), std::invalid_argument) << address;
  }
  EXPECT_FALSE(std::filesystem::exists(Output()));
  // The scheme is matched without regard to case, and a numeric host with port, path and fragment
  // counts as a web address.
  EXPECT_TRUE(engine::Browser::IsWebAddress("HTTP://Example.org"));
  EXPECT_TRUE(engine::Browser::IsWebAddress("http://127.0.0.1:8080/x#y"));
}

TEST_F(BrowserTest, AMissingOpenerIsAnError) {
  // Replaces the script SetUp() installed; the address is a good one, so the error can come from
  // the opener alone.
  browser().opener = (DataDir() / "no-such-opener").string();
  EXPECT_THROW(browser().Open("https://example.org"), std::runtime_error);
}

}  // namespace

#include "engine/system/Browser.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

#include "engine/system/Log.h"

extern char** environ;

namespace engine {
namespace {

constexpr std::string_view kSchemes[] = {"http", "https"};
constexpr char kFirstPrintable = '!';
constexpr char kLastPrintable = '~';

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == y;
         });
}

}  // namespace

Browser::~Browser() {
  Collect(false);
}

bool Browser::IsWebAddress(std::string_view address) {
  for (char c : address) {
    if (c < kFirstPrintable || c > kLastPrintable) return false;
  }
  size_t colon = address.find(':');
  if (colon == std::string_view::npos) return false;
  std::string_view scheme = address.substr(0, colon);
  if (std::none_of(std::begin(kSchemes), std::end(kSchemes), [&](auto s) { return SameLetters(scheme, s); })) {
    return false;
  }
  std::string_view rest = address.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return false;
  rest.remove_prefix(2);
  return !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
}

void Browser::Open(std::string_view address) {
  if (!IsWebAddress(address)) {
    throw std::invalid_argument(
        fmt::format("refusing to open '{}': only http and https addresses are opened", address));
  }
  std::string program = opener;
  std::string argument(address);
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    throw std::runtime_error(
        fmt::format("the browser could not be started with {}: {}", program, std::strerror(error)));
  }
  running_.push_back(pid);
  log::Info("opening {}", argument);
}

void Browser::OnFrameBegin() {
  Collect(true);
}

void Browser::Collect(bool report) {
  std::erase_if(running_, [report](int pid) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) != pid) return false;
    if (report && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
      log::Warn("the browser opener ended with status {}", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    return true;
  });
}

}  // namespace engine

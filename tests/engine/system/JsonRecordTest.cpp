/*
 * Covers JSON at two levels: records whose Fields() pairs keys with members, and trees walked or
 * built by hand. ReadJson fills a default-made record and reports bad input as a JsonError that
 * names the place, while WriteJson turns a record into text that must read back equal. The lower
 * part uses JsonDocument and JsonValue directly, where a value of another kind gives an empty
 * result instead of an error.
 */
#include "engine/system/JsonRecord.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/system/RecordFixtures.h"

namespace {

using fixture::Item;
using fixture::Key;
using fixture::Mode;
using fixture::Save;

// Shaped like the downloaded client configuration: switches, numbers, lists, a text with a default.
struct Config {
  int version = 0;
  bool isStopServer = false;
  std::string stopServerMsg = "maintenance";
  int EnableADBannerCountTimes = -1;
  std::vector<std::string> OrderADBanner;
  std::vector<int> buyGoldsTimes;
  std::vector<bool> EnableLockMode;
  float scale = 1.5f;
  // A field narrower than int, for the range check: 255 is the largest value it holds, so 256 must
  // be refused.
  uint8_t small = 0;
  template <class A>
  void Fields(A& a) {
    // `a` is called with a key and a reference to its member; the key is the name the error
    // messages repeat.
    a("version", version);
    a("isStopServer", isStopServer);
    a("stopServerMsg", stopServerMsg);
    a("EnableADBannerCountTimes", EnableADBannerCountTimes);
    a("OrderADBanner", OrderADBanner);
    a("buyGoldsTimes", buyGoldsTimes);
    a("EnableLockMode", EnableLockMode);
    a("scale", scale);
    a("small", small);
  }
};

TEST(JsonRecord, FillsFieldsByNameIgnoresUnknownKeysAndKeepsDefaults) {
  // The keys come in another order than the fields, one is unknown and holds a nested value that
  // must be skipped whole, and several fields have no key and so keep their initial values.
  Config config = engine::ReadJson<Config>(R"({
    "version": 3,
    "OrderADBanner": ["a", "b"],
    "EnableLockMode": [true, false],
    "somethingNew": {"nested": [1, 2, 3]},
    "isStopServer": true
  })");
  EXPECT_EQ(config.version, 3);
  EXPECT_TRUE(config.isStopServer);
  EXPECT_EQ(config.OrderADBanner, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(config.EnableLockMode, (std::vector<bool>{true, false}));
  EXPECT_EQ(config.stopServerMsg, "maintenance");
  EXPECT_EQ(config.EnableADBannerCountTimes, -1);
  EXPECT_TRUE(config.buyGoldsTimes.empty());
  EXPECT_EQ(config.scale, 1.5f);
}

TEST(JsonRecord, WrongKindsAndMalformedTextNameTheirPlace) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Messages give the path to the value, with list positions counted from 0, so the "3" in [1, 2,
  // "3"] is at [2]. 4294967296 is 2^32, which would wrap to 0 in 32 bits if it were not refused.
  // An integer is not taken for a boolean, nor null for a string.
  const Case cases[] = {
      {R"({"version": "3"})", "key 'version': expected an integer, found a string"},
      {R"({"version": 3.5})", "key 'version': expected an integer, found a number"},
      {R"({"isStopServer": 1})", "key 'isStopServer': expected true or false, found an integer"},
      {R"({"stopServerMsg": null})", "key 'stopServerMsg': expected a string, found null"},
      {R"({"OrderADBanner": "a"})", "key 'OrderADBanner': expected an array, found a string"},
      {R"({"buyGoldsTimes": [1, 2, "3"]})", "key 'buyGoldsTimes[2]': expected an integer, found a string"},
      {R"({"small": 256})", "key 'small': the integer is out of range"},
      {R"({"version": 4294967296})", "key 'version': the integer is out of range"},
      {R"([1, 2])", "the document: expected an object, found an array"},
      {"{\n  \"version\": 3,\n  \"isStopServer\": tru\n}", "malformed JSON at line 3, column"},
      {"{\"version\": 3", "malformed JSON at line 1"},
      {"", "malformed JSON"},
  };
  for (const Case& c : cases) {
    try {
      engine::ReadJson<Config>(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const engine::JsonError& e) {
      // Compares a part of the message, because the malformed cases leave the parser's column and
      // wording open.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(JsonRecord, NestedRecordsReadBackWhatTheyWrote) {
  Save save;
  save.seed = 9;
  save.gameMode = Mode::Creative;
  // Chosen for how floats are written: 0.1f must appear as 0.1 and not as the longer digits of its
  // double value, -2 keeps a decimal point, and 1e-7f takes an exponent.
  save.position = {0.1f, -2, 1e-7f};
  save.hp = 0.3f;
  save.bagList = std::vector<Item>{{1, 2, 3}, {4, 5, 6}};
  save.deadList = {3, 1};
  save.bosses = {false, true, false};
  // The quote has to be escaped, and the last three bytes are a single UTF-8 character.
  save.name = "quote \" and \xe4\xbd\xa0";
  save.jump = Key::Mouse0;
  // One and a half seconds past midnight, so a format that kept whole seconds would lose the 500
  // ms.
  save.when = std::chrono::sys_days{std::chrono::year{2024} / 3 / 5} + std::chrono::milliseconds(1500);
  save.wins = {{Mode::Versus, 4}};

  // An indent of -1 gives compact text without spaces, which the searches below rely on.
  std::string text = engine::WriteJson(save, -1);
  EXPECT_NE(text.find(R"("position":{"x":0.1,"y":-2.0,"z":1e-07})"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("gameMode":"Creative")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("adTimes":null)"), std::string::npos) << text;
  EXPECT_EQ(engine::ReadJson<Save>(text), save);

  try {
    // The first item is good, so the error must name the second one, joining list position and
    // member in one path.
    engine::ReadJson<Save>(R"({"bagList": [{"num": 1}, {"num": "many"}]})");
    ADD_FAILURE() << "no error";
  } catch (const engine::JsonError& e) {
    EXPECT_STREQ(e.what(), "key 'bagList[1].num': expected an integer, found a string");
  }
  // An enumeration is stored by name, and a name it does not have is an error rather than a
  // default.
  EXPECT_THROW(engine::ReadJson<Save>(R"({"gameMode": "Peaceful"})"), engine::JsonError);
  // JSON has no form for NaN, so writing throws instead of producing text that could not be read
  // back.
  save.hp = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(engine::WriteJson(save), engine::JsonError);
}

TEST(JsonDocument, ReadsATreeByHand) {
  auto document = engine::JsonDocument::Parse(R"({"code": 0, "data": {"city": "Hangzhou", "ids": [1, -2]}})");
  engine::JsonValue root = document.Root();
  EXPECT_EQ(root.Keys(), (std::vector<std::string_view>{"code", "data"}));
  EXPECT_EQ(root.Find("code")->GetInteger(), 0);
  auto data = root.Find("data");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Find("city")->GetString(), "Hangzhou");
  // Asking for the wrong kind gives an empty result; only a position past the end of an array
  // throws.
  EXPECT_FALSE(data->Find("city")->GetInteger());
  EXPECT_FALSE(root.Find("missing"));
  auto ids = data->Find("ids");
  ASSERT_TRUE(ids && ids->IsArray());
  EXPECT_EQ(ids->Size(), 2u);
  EXPECT_EQ(ids->At(1).GetInteger(), -2);
  // -2 is an integer but has no unsigned value.
  EXPECT_FALSE(ids->At(1).GetUnsigned());
  EXPECT_THROW(ids->At(2), engine::JsonError);

  engine::JsonDocument built;
  engine::JsonValue out = built.Root();
  // Member() creates a missing key and Append() makes its value an array. The text keeps "b"
  // before "a", the order in which they were added.
  out.Member("b").SetBool(true);
  out.Member("a").Append().SetString("x");
  EXPECT_EQ(built.ToString(), R"({"b":true,"a":["x"]})");
}

}  // namespace

/*
 * Pins down the XML form of records and the way it is read back. The tests share the Save and
 * NetSave fixtures, whose fields cover numbers, enums, vectors, optionals, lists, fixed arrays,
 * dates and maps. One test compares the written text exactly, others send records through WriteXml
 * and ReadXml, and the rest feed hand-written XML to the reader. Text with no record in it reads
 * as none, while malformed or unsuitable content throws an XmlError that says where the trouble
 * is.
 */
#include "engine/system/XmlRecord.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "engine/system/RecordFixtures.h"

namespace {

using fixture::Item;
using fixture::Key;
using fixture::Mode;
using fixture::NetSave;
using fixture::Save;

// Builds a date from calendar parts; sys_days is midnight UTC, and the time of day is added to it.
engine::record::Date Date(int y, unsigned m, unsigned d, int hours, int minutes, int seconds) {
  using namespace std::chrono;
  return sys_days{year{y} / month{m} / day{d}} + hours * 1h + minutes * 1min + seconds * 1s;
}

// The comparison covers the whole text, so indentation, field order, number format and the final
// line break are all part of the stored form. adTimes is left unset and has no element at all,
// unlike the empty deadList, which is written as an empty tag.
TEST(XmlRecord, WritesTheStoredForm) {
  Save save;
  save.seed = 42;
  save.gameMode = Mode::Versus;
  // 0.1f must come out as 0.1 and not as the longer decimal expansion of the nearest float.
  save.position = {1.5f, 0.1f, -3};
  save.hp = 0.3f;
  save.bagList = std::vector<Item>{{2, 7, 5}};
  save.bosses = {true, false, false};
  // Of these characters only < and & need escaping inside an element; the quotes stay as they are.
  save.name = "a<b & \"c\"";
  save.jump = Key::LeftShift;
  save.when = Date(2024, 3, 5, 14, 7, 9);
  save.wins = {{Mode::Creative, 2}};
  EXPECT_EQ(engine::WriteXml(save),
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<PlayerData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\">\n"
            "  <seed>42</seed>\n"
            "  <gameMode>Versus</gameMode>\n"
            "  <position>\n"
            "    <x>1.5</x>\n"
            "    <y>0.1</y>\n"
            "    <z>-3</z>\n"
            "  </position>\n"
            "  <hp>0.3</hp>\n"
            "  <bagList>\n"
            "    <ItemData>\n"
            "      <cellId>2</cellId>\n"
            "      <id>7</id>\n"
            "      <num>5</num>\n"
            "    </ItemData>\n"
            "  </bagList>\n"
            "  <deadList />\n"
            "  <bosses>\n"
            "    <boolean>true</boolean>\n"
            "    <boolean>false</boolean>\n"
            "    <boolean>false</boolean>\n"
            "  </bosses>\n"
            "  <name>a&lt;b &amp; \"c\"</name>\n"
            "  <jump>LeftShift</jump>\n"
            "  <when>2024-03-05T14:07:09Z</when>\n"
            "  <wins>\n"
            "    <item>\n"
            "      <key>Creative</key>\n"
            "      <value>2</value>\n"
            "    </item>\n"
            "  </wins>\n"
            "</PlayerData>\n");
}

TEST(XmlRecord, EmptyEntriesOfAListKeepTheirPlaces) {
  NetSave net;
  net.players = {std::make_shared<Save>(), nullptr, std::make_shared<Save>()};
  net.players[0]->seed = 1;
  net.players[2]->seed = 3;
  std::string text = engine::WriteXml(net);
  // The null entry is written as a nil element. Without it the third player would move to index 1
  // on reading.
  EXPECT_NE(text.find("<PlayerData xsi:nil=\"true\" />"), std::string::npos) << text;

  auto back = engine::ReadXml<NetSave>(text);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->players.size(), 3u);
  ASSERT_TRUE(back->players[0] && back->players[2]);
  EXPECT_FALSE(back->players[1]);
  EXPECT_EQ(back->players[0]->seed, 1);
  EXPECT_EQ(back->players[2]->seed, 3);
}

TEST(XmlRecord, ReadsBackWhatItWrote) {
  Save save;
  // Written as a subtraction because 2147483648 does not fit an int, so its negation would not be
  // an int literal.
  save.seed = -2147483647 - 1;
  // A fraction without an exact decimal form, negative zero and the largest finite float: the
  // values most easily lost in a trip through text.
  save.position = {1.0f / 3.0f, -0.0f, 3.4028235e38f};
  save.hp = std::numeric_limits<float>::denorm_min();
  save.bagList = std::vector<Item>{};  // an empty list is kept apart from no list
  save.deadList = {5, -1, 2147483647};
  // XML parsers turn a raw \r\n into \n, and XML 1.0 does not allow the character \x01, so this
  // string survives only if the writer and reader treat such characters specially.
  save.name = "  leading and trailing spaces\r\nand a line\tbreak, \x01, \xe4\xbd\xa0\xe5\xa5\xbd ";
  // The extra 250 microseconds check that fractions of a second are kept; the other test's date
  // has none.
  save.when = Date(1999, 12, 31, 23, 59, 59) + std::chrono::microseconds(250);
  save.wins = {{Mode::Survival, 1}, {Mode::Versus, 0}};
  // A present zero must not be confused with an absent value.
  save.adTimes = 0;

  auto back = engine::ReadXml<Save>(engine::WriteXml(save));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, save);
  // The comparison above accepts 0.0 for -0.0, so the sign is checked on its own.
  EXPECT_TRUE(std::signbit(back->position.y));

  // A text of nothing but whitespace is a case of its own, since XML readers often drop it as
  // formatting.
  save.name = " ";
  save.hp = std::numeric_limits<float>::infinity();
  back = engine::ReadXml<Save>(engine::WriteXml(save));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, " ");
  EXPECT_EQ(back->hp, save.hp);
}

TEST(XmlRecord, MissingElementsKeepDefaultsAndUnknownOnesAreIgnored) {
  // As an older build wrote it, with a field it no longer has and the fields out of order.
  auto back = engine::ReadXml<Save>(
      "<?xml version=\"1.0\"?>\n"
      "<PlayerData>\n"
      "  <hp>12.5</hp>\n"
      "  <retired><deep>1</deep></retired>\n"
      "  <seed>7</seed>\n"
      "  <position><x>2</x></position>\n"
      "</PlayerData>\n");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->seed, 7);
  EXPECT_EQ(back->hp, 12.5f);
  // Only x is given; y and z keep the default 0, so a partly written vector is filled up and not
  // refused.
  EXPECT_EQ(back->position, glm::vec3(2, 0, 0));
  EXPECT_EQ(back->jump, Key::W);
  EXPECT_FALSE(back->bagList);
  EXPECT_FALSE(back->adTimes);
}

TEST(XmlRecord, TextWithoutARecordReadsAsNone) {
  EXPECT_FALSE(engine::ReadXml<Save>(""));
  EXPECT_FALSE(engine::ReadXml<Save>(" \n"));
  EXPECT_FALSE(engine::ReadXml<Save>("<?xml version=\"1.0\"?>"));
  EXPECT_FALSE(
      engine::ReadXml<Save>("<PlayerData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:nil=\"true\" />"));
}

// Feeds broken input to the reader and looks for a part of the message. Paths run from the record
// name down to the faulty element, and list entries carry an index counted from 0: boolean[1] is
// the second entry, "yes".
TEST(XmlRecord, FaultsNameTheirPlace) {
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"<PlayerData>\n  <seed>1</seed>\n  <hp>2</h>\n</PlayerData>", "line 3, column"},
      {"<PlayerData><seed>1</seed>", "malformed XML at line 1"},
      {"<ItemData />", "expected a PlayerData record, found ItemData"},
      {"<PlayerData><seed>12x</seed></PlayerData>", "PlayerData/seed: '12x' is not an int"},
      {"<PlayerData><seed>2147483648</seed></PlayerData>", "PlayerData/seed: '2147483648' is not an int"},
      {"<PlayerData><gameMode>Peaceful</gameMode></PlayerData>", "PlayerData/gameMode: 'Peaceful' is not a GameMode"},
      {"<PlayerData><bosses><boolean>true</boolean><boolean>yes</boolean></bosses></PlayerData>",
       "PlayerData/bosses/boolean[1]: 'yes' is not true or false"},
      {"<PlayerData><bosses><boolean>1</boolean><boolean>0</boolean><boolean>1</boolean><boolean>0</boolean>"
       "</bosses></PlayerData>",
       "PlayerData/bosses: holds more than 3 entries"},
      {"<PlayerData><bagList><ItemData><num>1</num></ItemData><ItemData><num>x</num></ItemData></bagList>"
       "</PlayerData>",
       "PlayerData/bagList/ItemData[1]/num: 'x' is not an int"},
      {"<PlayerData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"><hp xsi:nil=\"true\" /></PlayerData>",
       "PlayerData/hp: is nil where a value is required"},
      {"<PlayerData><when>yesterday</when></PlayerData>", "PlayerData/when: 'yesterday' is not a date"},
      {"<PlayerData><wins><item><key>Chess</key><value>1</value></item></wins></PlayerData>",
       "PlayerData/wins/item/key: 'Chess' is not a key of this map"},
  };
  // ADD_FAILURE does not leave the test, so a case that fails to throw is reported and the
  // remaining cases still run.
  for (const Case& c : cases) {
    try {
      engine::ReadXml<Save>(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const engine::XmlError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(XmlRecord, AValueWithoutANameIsNotWritten) {
  Save save;
  // Mode has names for 0, 1 and 2 only. The writer has to refuse 9, because a bare number could
  // not be read back as a Mode.
  save.gameMode = static_cast<Mode>(9);
  EXPECT_THROW(engine::WriteXml(save), engine::XmlError);
}

}  // namespace

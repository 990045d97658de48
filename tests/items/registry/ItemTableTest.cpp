// The item, recipe and powerup tables load in order and refuse a bad entry with its file, key and reason; the
// registry numbers what they hold; a stack is a copy that never shares state with its definition.
#include "items/registry/ItemTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "engine/assets/AssetError.h"
#include "engine/scene/Object.h"
#include "items/powerups/PowerupData.h"
#include "items/registry/ItemManager.h"
#include "support/EngineTest.h"

namespace {

using borl::InventoryItem;
using borl::ItemManager;
using borl::ItemTable;
using borl::PowerupTable;
using engine::assets::AssetError;

// A small pair of tables that loads: a hand recipe, a station with a recipe, a fuel, a smeltable ore.
constexpr const char* kItems = R"({"items": [
  {"name": "Wood", "showName": "木材", "model": "m", "tag": "Fuel", "fuel": {"maxUses": 3, "speedMultiplier": 2}},
  {"name": "Ore", "showName": "矿石", "model": "m", "process": {"type": "Smelt", "into": "Bar", "time": 4}},
  {"name": "Bar", "showName": "锭", "model": "m"},
  {"name": "Bench", "showName": "工作台", "model": "m", "type": "Station", "buildable": true, "prefab": "Bench"},
  {"name": "Axe", "showName": "斧", "model": "m", "type": "Axe", "tier": 2, "sharpness": 0.5}
]})";
// Bench stands before Hand on purpose, so the load test can see the hand recipes moved to the
// front. The Axe recipe leaves out "amount" and the Bench recipe gives it, which covers both the
// default and the explicit form.
constexpr const char* kRecipes = R"({"stations": [
  {"station": "Bench", "tabs": [{"name": "工具", "recipes": [{"item": "Axe", "requirements": [["Bar", 2], ["Wood", 1]]}]}]},
  {"station": "Hand", "tabs": [{"name": "基础", "recipes": [{"item": "Bench", "requirements": [["Wood", 5]], "amount": 1}]}]}
]})";

// Runs the real loader against files written into a temporary directory. Load can be called more
// than once in a test, because each call overwrites both JSON files before reading them.
class Tables : public ::testing::Test {
 protected:
  borl::test::TempDir dir;

  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a loader opens the file. An earlier file of the same name is truncated.
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir.path() / name) << text; }
  // The loader refuses a row whose model does not exist, so the one model the good rows name must
  // be there first. An empty JSON object is enough, since the tables need the file to exist and
  // these tests draw nothing.
  void SetUp() override {
    std::filesystem::create_directories(dir.path() / "models");
    std::ofstream(dir.path() / "models" / "m.json") << "{}";
  }
  // Both files are written before the load because recipes refer to items by name. An AssetError
  // passes straight through to the caller, which the tests of bad tables rely on.
  std::unique_ptr<ItemTable> Load(const std::string& items, const std::string& recipes) {
    Write("items.json", items);
    Write("recipes.json", recipes);
    return ItemTable::Load(dir.path(), dir.path() / "models");
  }
};

// An item's id is its row number counted from zero, so Wood is 0 and Axe is 4. Inserting a row in
// kItems shifts the ids of the rows after it and must be matched in the order array.
TEST_F(Tables, IdsFollowTheRowsAndRecipesFillTheirItems) {
  auto table = Load(kItems, kRecipes);
  ASSERT_EQ(table->Count(), 5u);
  const char* order[] = {"Wood", "Ore", "Bar", "Bench", "Axe"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(table->ById(i)->id, i);
    EXPECT_EQ(table->ById(i)->name, order[i]);
  }
  // A missing item is reported in two ways: ById and Find answer null, while Named throws because
  // it returns a reference and has no empty value to give. Five rows make 4 the last valid id, so
  // 5 is the first one past the end.
  EXPECT_EQ(table->ById(5), nullptr);
  EXPECT_EQ(table->ById(-1), nullptr);
  EXPECT_EQ(table->Find("Nothing"), nullptr);
  EXPECT_THROW(table->Named("Nothing"), std::out_of_range);

  const InventoryItem& axe = table->Named("Axe");
  ASSERT_TRUE(axe.HasRecipe());
  // Requirements hold pointers to the table's own items, so comparing addresses is enough. They
  // keep the order of the file: index 0 is Bar with 2, index 1 is Wood with 1.
  EXPECT_EQ((*axe.requirements)[0].item, table->Find("Bar"));
  EXPECT_EQ((*axe.requirements)[1].amount, 1);
  EXPECT_EQ(axe.craftAmount, 1);
  EXPECT_EQ(axe.stationRequirement, table->Find("Bench"));
  // A null station means the recipe is made by hand. The same convention marks the hand entry in
  // Stations below.
  EXPECT_EQ(table->Named("Bench").stationRequirement, nullptr);
  // Ore in row 1 names Bar in row 2, so a name must resolve even when its row comes later in the
  // file.
  EXPECT_EQ(table->Named("Ore").processedItem, table->Find("Bar"));
  // A fresh fuel item burns its whole count first.
  ASSERT_TRUE(table->Named("Wood").fuel.has_value());
  EXPECT_EQ(table->Named("Wood").fuel->currentUses, 3);
  // Crafting by hand comes first, whatever the file's order.
  ASSERT_EQ(table->Stations().size(), 2u);
  EXPECT_EQ(table->Stations()[0].station, nullptr);
  // The station's list points at the very item that carries the recipe, not at a copy, so both
  // views of a recipe stay in step.
  EXPECT_EQ(table->RecipesAt(table->Find("Bench"))->tabs[0].items[0], &axe);
}

// One way to spoil a table and the error it must give. A case replaces one of the two tables and
// leaves the other null, so the failure can come from nothing but the replaced text.
struct BadTable {
  const char* items;    // nullptr: the good table
  const char* recipes;  // nullptr: the good table
  // Compared whole with the file named in the error.
  const char* file;
  // Path to the offending place, compared whole. Indexes count from zero, and the path is empty
  // when the fault belongs to the document itself.
  const char* key;
  // A fragment looked for inside the message, so the wording around it may change without touching
  // the case.
  const char* reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// BadTable. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadTable& c, std::ostream* os) {
  *os << c.key << ": " << c.reason;
}

// Joins the file-writing fixture with the parameter interface, so that TEST_P can use both Load
// and GetParam.
class BadTables : public Tables, public ::testing::WithParamInterface<BadTable> {};

TEST_P(BadTables, StopTheLoadNamingFileKeyAndReason) {
  const BadTable& c = GetParam();
  try {
    Load(c.items ? c.items : kItems, c.recipes ? c.recipes : kRecipes);
    // FAIL returns from the test at once, so reaching it means the bad table was accepted. An
    // exception of another type is not caught here and fails the test through GoogleTest itself.
    FAIL() << "loaded";
  } catch (const AssetError& e) {
    EXPECT_EQ(e.File(), c.file);
    EXPECT_EQ(e.Key(), c.key);
    EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.Reason();
  }
}

// Errors name the table by this fixed path even though the test's file lies in a temporary
// directory, so the expected text does not depend on where the test runs.
const char* kItemsFile = "tables/items.json";
const char* kRecipesFile = "tables/recipes.json";

// One row in place of the good items, with the good recipes' names kept where a case needs them.
#define ROWS(...) "{\"items\": [" __VA_ARGS__ "]}"
// Works by joining adjacent string literals, so the argument must itself be a literal or a macro
// that expands to one; a variable would not compile.
#define STATIONS(...) "{\"stations\": [" __VA_ARGS__ "]}"
// Wraps recipes in a single hand station with a single tab, which is why the keys of these cases
// begin with stations[0].tabs[0].recipes.
#define HAND_TAB(...) "{\"station\": \"Hand\", \"tabs\": [{\"name\": \"t\", \"recipes\": [" __VA_ARGS__ "]}]}"

// The expected key is as narrow as the fault allows. A bad value points at its field, a row that
// lacks something its tag or type calls for points at the row, and a duplicate points at the
// second occurrence, such as items[1].name. Text that does not parse has no key, and its reason
// gives the line instead.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTables,
    ::testing::Values(
        BadTable{"{\"items\": [", nullptr, kItemsFile, "", "line 1"},
        BadTable{ROWS(R"({"name": "A", "showName": "甲", "model": "m", "colour": 1})"), nullptr, kItemsFile,
                 "items[0].colour", "no known key"},
        BadTable{
            ROWS(R"({"name": "A", "showName": "甲", "model": "m"}, {"name": "A", "showName": "乙", "model": "m"})"),
            nullptr, kItemsFile, "items[1].name", "listed twice"},
        BadTable{ROWS(R"({"name": "A", "showName": "", "model": "m"})"), nullptr, kItemsFile, "items[0].showName",
                 "empty"},
        BadTable{ROWS(R"({"name": "A", "showName": "甲", "model": "gone"})"), nullptr, kItemsFile, "items[0].model",
                 "no model"},
        BadTable{ROWS(R"({"name": "A", "showName": "甲", "model": "m", "type": "Spoon"})"), nullptr, kItemsFile,
                 "items[0].type", "none of"},
        BadTable{ROWS(R"({"name": "A", "showName": "甲", "model": "m", "max": 0})"), nullptr, kItemsFile,
                 "items[0].max", "must lie in"},
        BadTable{
            ROWS(
                R"({"name": "A", "showName": "甲", "model": "m", "process": {"type": "Smelt", "into": "B", "time": 1}})"),
            nullptr, kItemsFile, "items[0].process.into", "no item \"B\""},
        BadTable{ROWS(R"({"name": "A", "showName": "甲", "model": "m", "tag": "Helmet", "armor": 5})"), nullptr,
                 kItemsFile, "items[0]", "setBonus"},
        BadTable{ROWS(R"({"name": "A", "showName": "甲", "model": "m", "tag": "Fuel"})"), nullptr, kItemsFile,
                 "items[0]", "Fuel"},
        BadTable{ROWS(R"({"name": "A", "showName": "甲", "model": "m", "type": "Bow"})"), nullptr, kItemsFile,
                 "items[0]", "bow"},
        BadTable{ROWS(R"({"name": "A", "showName": "甲", "model": "m", "bow": {"nArrows": 2}})"), nullptr, kItemsFile,
                 "items[0].bow", "projectileSpeed"},
        BadTable{nullptr, STATIONS(HAND_TAB(R"({"item": "Axe", "requirements": []})")), kRecipesFile,
                 "stations[0].tabs[0].recipes[0].requirements", "at least one"},
        BadTable{nullptr, STATIONS(HAND_TAB(R"({"item": "Axe", "requirements": [["Bar", 1]], "amount": 0})")),
                 kRecipesFile, "stations[0].tabs[0].recipes[0].amount", "must lie in 1"},
        BadTable{nullptr, STATIONS(HAND_TAB(R"({"item": "Axe", "requirements": [["Bar", 0]]})")), kRecipesFile,
                 "stations[0].tabs[0].recipes[0].requirements[0][1]", "must lie in 1"},
        BadTable{nullptr, STATIONS(HAND_TAB(R"({"item": "Axe", "requirements": [["Gold", 1]]})")), kRecipesFile,
                 "stations[0].tabs[0].recipes[0].requirements[0][0]", "no item \"Gold\""},
        BadTable{nullptr, STATIONS(HAND_TAB(R"({"item": "Axe", "requirements": [["Axe", 1]]})")), kRecipesFile,
                 "stations[0].tabs[0].recipes[0].requirements[0][0]", "made of itself"},
        BadTable{
            nullptr,
            STATIONS(HAND_TAB(
                R"({"item": "Axe", "requirements": [["Bar", 1]]}, {"item": "Axe", "requirements": [["Wood", 1]]})")),
            kRecipesFile, "stations[0].tabs[0].recipes[1].item", "has a recipe already"},
        BadTable{
            nullptr,
            STATIONS(
                R"({"station": "Bar", "tabs": [{"name": "t", "recipes": [{"item": "Axe", "requirements": [["Bar", 1]]}]}]})"),
            kRecipesFile, "stations[0].station", "no station"},
        BadTable{
            nullptr,
            STATIONS(
                R"({"station": "Bench", "tabs": [{"name": "t", "recipes": [{"item": "Axe", "requirements": [["Bar", 1]]}]}]})"),
            kRecipesFile, "stations", "by hand is not listed"},
        BadTable{nullptr, STATIONS(R"({"station": "Hand", "tabs": [{"name": "t", "recipes": []}]})"), kRecipesFile,
                 "stations[0].tabs[0].recipes", "at least one recipe"},
        BadTable{nullptr, STATIONS(HAND_TAB(R"({"item": "Axe", "requirements": [["Bar", 1]], "time": 3})")),
                 kRecipesFile, "stations[0].tabs[0].recipes[0].time", "only cauldron"}));

// The cauldron cooks one of each ingredient, so its recipes may ask for no more.
TEST_F(Tables, CauldronRecipesTakeOneOfEachIngredient) {
  // The cauldron is itself made by hand from 9 Meat and still loads, which shows that the limit of
  // one applies to what is cooked at the cauldron and not to Meat as an ingredient elsewhere.
  std::string items = R"({"items": [
    {"name": "Meat", "showName": "肉", "model": "m"},
    {"name": "Stew", "showName": "炖肉", "model": "m", "type": "Food", "tag": "Food"},
    {"name": "Cauldron", "showName": "锅", "model": "m", "type": "Storage", "buildable": true, "prefab": "Pot"}]})";
  // Splices the Meat count into otherwise fixed text, so the accepted and the refused table differ
  // in a single number.
  auto cauldron = [](const char* amount) {
    return std::string(
               R"({"stations": [{"station": "Hand", "tabs": [{"name": "t", "recipes": [{"item": "Cauldron", "requirements": [["Meat", 9]]}]}]},
      {"station": "Cauldron", "tabs": [{"name": "煮", "recipes": [{"item": "Stew", "time": 5, "requirements": [["Meat", )") +
           amount + "]]}]}]}]}";
  };
  auto table = Load(items, cauldron("1"));
  ASSERT_EQ(table->CauldronRecipes().size(), 1u);
  // The recipe's "time" ends up on the cooked item as its process time. At a station other than
  // the cauldron the same key is refused, as the last bad-table case shows.
  EXPECT_EQ(table->CauldronRecipes()[0]->processTime, 5);
  try {
    Load(items, cauldron("2"));
    FAIL() << "loaded";
  } catch (const AssetError& e) {
    // The key counts stations as the file lists them: Hand is 0 and Cauldron is 1. The final [1]
    // picks the amount out of the pair ["Meat", 2].
    EXPECT_EQ(e.Key(), "stations[1].tabs[0].recipes[0].requirements[0][1]");
    EXPECT_NE(e.Reason().find("one of each"), std::string::npos) << e.Reason();
  }
}

TEST_F(Tables, AStackIsACopyThatSharesNothingItMayChange) {
  auto table = Load(kItems, kRecipes);
  const InventoryItem& wood = table->Named("Wood");
  // The amount belongs to the stack. The definition stays at 0 however many are handed out, so an
  // amount must be read from a stack and not from the table.
  InventoryItem stack = InventoryItem::Of(wood, 12);
  EXPECT_EQ(stack.id, wood.id);
  EXPECT_EQ(stack.amount, 12);
  EXPECT_EQ(wood.amount, 0);
  // Fuel is held by value in effect: burning the stack down to 1 must leave the definition at 3,
  // or later stacks of Wood would start partly used.
  stack.fuel->currentUses = 1;
  stack.amount = 3;
  EXPECT_EQ(wood.fuel->currentUses, 3);
  EXPECT_EQ(wood.amount, 0);

  // Sharpness and the station stay the stack's own; the recipe is shared, not duplicated.
  const InventoryItem& axe = table->Named("Axe");
  InventoryItem held = InventoryItem::Of(axe, 1);
  // The Axe row has sharpness 0.5 and its recipe belongs to Bench, yet the new stack shows 0 and
  // null. Code that needs those two values has to take them from the definition.
  EXPECT_EQ(held.sharpness, 0);
  EXPECT_EQ(held.stationRequirement, nullptr);
  // Equal raw pointers prove that both items refer to one requirement list, so a change made
  // through a stack would show in the definition too.
  EXPECT_EQ(held.requirements.get(), axe.requirements.get());
  // Compare goes by what the item is: the amounts 1 and 0 and the sharpness 0 and 0.5 differ, and
  // it still answers true. Null is a valid argument and never matches.
  EXPECT_TRUE(held.Compare(&axe));
  EXPECT_FALSE(held.Compare(nullptr));

  // A copy from an item without fuel keeps the fuel it had; from one with fuel it gets a fresh clone.
  held.Copy(wood, 2);
  ASSERT_TRUE(held.fuel.has_value());
  EXPECT_EQ(held.fuel->currentUses, 3);
  // Bar has no fuel entry, so the 1 set on this stack earlier survives although the stack is now
  // Bar. Having fuel data on a stack therefore does not prove that its item burns.
  stack.Copy(table->Named("Bar"), 5);
  ASSERT_TRUE(stack.fuel.has_value());
  EXPECT_EQ(stack.fuel->currentUses, 1);
}

TEST(InventoryItemAmount, ShowsOnlyAStackOfSeveral) {
  struct Case {
    bool stackable;
    int amount;
    const char* shown;
  };
  // A count is hidden for exactly 1 and for anything that does not stack. Zero is still shown as
  // "0", so the rule is not simply "more than one".
  for (Case c : {Case{false, 3, ""}, Case{true, 1, ""}, Case{true, 12, "12"}, Case{true, 0, "0"}}) {
    InventoryItem item;
    item.stackable = c.stackable;
    item.amount = c.amount;
    EXPECT_EQ(item.GetAmount(), c.shown) << c.stackable << " " << c.amount;
  }
  InventoryItem item;
  // The tag called Armor is not counted as armour by IsArmour, while Feet is. The names alone
  // would suggest otherwise.
  for (auto tag : {InventoryItem::ItemTag::LeftHanded, InventoryItem::ItemTag::Arrow, InventoryItem::ItemTag::Armor}) {
    item.tag = tag;
    EXPECT_FALSE(item.IsArmour());
  }
  item.tag = InventoryItem::ItemTag::Feet;
  EXPECT_TRUE(item.IsArmour());
}

// --- the powerup table and the registry ---

class Registry : public borl::test::EngineTest {
 protected:
  borl::test::TempDir dir;

  // Writes the one model the rows name and then the table, since a row is checked against the
  // model directory while loading. The caller owns the returned table.
  std::unique_ptr<PowerupTable> LoadPowerups(const std::string& text) {
    std::filesystem::create_directories(dir.path() / "models");
    std::ofstream(dir.path() / "models" / "m.json") << "{}";
    std::ofstream(dir.path() / "powerups.json") << text;
    return PowerupTable::Load(dir.path() / "powerups.json", dir.path() / "models");
  }
  // A complete row in which nothing but the name varies. All four fields are present because a row
  // without a description is refused.
  static std::string Row(const std::string& name) {
    return R"({"name": ")" + name + R"(", "showName": "名", "description": "说明", "model": "m"})";
  }
};

TEST_F(Registry, NumbersPowerupsWhiteThenBlueThenOrange) {
  auto powerups = LoadPowerups("{\"white\": [" + Row("W0") + "," + Row("W1") + "," + Row("W2") + "], \"blue\": [" +
                               Row("B0") + "," + Row("B1") + "], \"orange\": [" + Row("O0") + "," + Row("O1") + "," +
                               Row("O2") + "," + Row("O3") + "]}");
  // The tables are set before the component is created, while its object is inactive.
  auto& object = engine::Object::Create("Registry");
  object.SetActive(false);
  auto& registry = object.Add<ItemManager>();
  // Items come from the shared table and powerups from this test's text, so the ids checked below
  // do not depend on the game's own powerups.
  registry.UseTables(ItemTable::Get(), *powerups);
  object.SetActive(true);
  ASSERT_EQ(registry.allPowerups.size(), 9u);
  const char* names[] = {"W0", "W1", "W2", "B0", "B1", "O0", "O1", "O2", "O3"};
  // Ids run on across the tiers: white takes 0 to 2, blue 3 and 4, orange 5 to 8. That is why the
  // tier checks below use 0, 4 and 5.
  for (int id = 0; id < 9; ++id) {
    EXPECT_EQ(registry.GetPowerup(id)->name, names[id]);
    EXPECT_EQ(registry.stringToPowerupId.at(names[id]), id);
  }
  EXPECT_EQ(registry.GetPowerup(9), nullptr);
  EXPECT_EQ(registry.GetPowerup(0)->tier, borl::Powerup::PowerTier::White);
  EXPECT_EQ(registry.GetPowerup(4)->tier, borl::Powerup::PowerTier::Blue);
  EXPECT_EQ(registry.GetPowerup(5)->tier, borl::Powerup::PowerTier::Orange);
  // White has weight 0, so no draw may yield it. The draws are random, hence the repetition; the
  // exact boundaries are checked through PickTier with fixed numbers.
  for (int i = 0; i < 200; ++i)
    EXPECT_NE(registry.GetRandomPowerup(0, 0.8f, 0.2f).tier, borl::Powerup::PowerTier::White);
  EXPECT_EQ(registry.GetRandomPowerup(0, 0, 1).tier, borl::Powerup::PowerTier::Orange);
  // With all weights at zero there is nothing to choose from, and the draw throws instead of
  // falling back to some tier.
  EXPECT_THROW(registry.GetRandomPowerup(0, 0, 0), std::invalid_argument);
}

TEST(PowerupTier, TheDrawPicksByTheWeights) {
  struct Case {
    double r;
    float white, blue, orange;
    int tier;
  };
  // Weights are shares of their sum and need not add up to 1. For 0.3, 0.2 and 0.1 the sum is 0.6,
  // so white ends at 0.5 and blue at about 0.833: 0.49 gives white, 0.51 blue and 0.84 orange. A
  // draw of exactly 0 must skip a tier of weight 0, so it gives blue when white is 0.
  for (Case c : {Case{0.85, 0, 0.8f, 0.2f, 2}, Case{0.0, 0, 0.8f, 0.2f, 1}, Case{0.79, 0, 0.8f, 0.2f, 1},
                 Case{0.49, 0.3f, 0.2f, 0.1f, 0}, Case{0.51, 0.3f, 0.2f, 0.1f, 1}, Case{0.84, 0.3f, 0.2f, 0.1f, 2}}) {
    EXPECT_EQ(ItemManager::PickTier(c.r, c.white, c.blue, c.orange), c.tier) << c.r;
  }
}

TEST_F(Registry, LooksItemsUpByIdAndByTheFirstOfAName) {
  // No UseTables call here: the registry must fill itself from the shared item table when it is
  // created on an active object.
  auto& registry = engine::Object::Create("Registry").Add<ItemManager>();
  const auto& table = ItemTable::Get();
  ASSERT_EQ(registry.allItems.size(), table.Count());
  EXPECT_EQ(ItemManager::Instance.TryGet(), &registry);
  // The registry hands out the table's own items, so the addresses must match and not just the
  // contents.
  for (const auto& item : table.Items()) EXPECT_EQ(registry.GetItem(item->id), item.get());
  EXPECT_EQ(registry.GetItem(-1), nullptr);
  EXPECT_EQ(registry.GetItem(static_cast<int32_t>(table.Count())), nullptr);
  EXPECT_EQ(registry.GetItemByName("Coin"), table.Find("Coin"));
  // Names are matched with case, so "coin" finds nothing.
  EXPECT_EQ(registry.GetItemByName("coin"), nullptr);
  // The counter is static and may already have moved on in earlier tests, so the check is on the
  // step between two calls and not on a fixed number.
  int32_t first = ItemManager::GetNextId();
  EXPECT_EQ(ItemManager::GetNextId(), first + 1);
}

TEST_F(Registry, BadPowerupTablesNameFileKeyAndReason) {
  struct Case {
    std::string text;
    const char* key;
    const char* reason;
  };
  // All three tiers must be present, though a tier may be an empty list. A missing tier is
  // reported against the document with an empty key, while an unknown one is named by its own key.
  for (const Case& c : {Case{"{\"white\": [" + Row("A") + "," + Row("A") + "], \"blue\": [], \"orange\": []}",
                             "white[1].name", "listed twice"},
                        Case{"{\"white\": [], \"blue\": []}", "", "lacks \"orange\""},
                        Case{"{\"white\": [], \"blue\": [], \"orange\": [], \"green\": []}", "green", "no known key"},
                        Case{R"({"white": [{"name": "A", "showName": "名", "model": "m"}], "blue": [], "orange": []})",
                             "white[0]", "lacks \"description\""}}) {
    try {
      LoadPowerups(c.text);
      // ADD_FAILURE records the failure and lets the loop go on, where FAIL would return and leave
      // the remaining cases untested.
      ADD_FAILURE() << "loaded " << c.text;
    } catch (const AssetError& e) {
      EXPECT_EQ(e.File(), "tables/powerups.json");
      EXPECT_EQ(e.Key(), c.key) << c.text;
      EXPECT_NE(e.Reason().find(c.reason), std::string::npos) << e.Reason();
    }
  }
}

}  // namespace

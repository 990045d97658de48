// The trade tables and the drawing of a trader's offers: counts, distinct rows, prices at the multiplier and
// truncated, the order by item id, the same draws for the same seed, and the table file's checks.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "core/random/ConsistentRandom.h"
#include "items/registry/ItemTable.h"
#include "items/registry/TableReader.h"
#include "items/trading/WoodmanTrades.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

using Trade = WoodmanTrades::Trade;

// Checks how offers are drawn from a trade table and which table files the loader refuses. Small
// tables are built in memory from the items of the shared item table, and GetTrades draws from
// them with seeded generators, so a failure repeats under the same seed. Rows are matched by item
// pointer, which works because each Trade points at an entry of that one table. The last two tests
// turn to the five shipped tables and to files written on the spot, one bad row at a time.
const InventoryItem* Item(const char* name) {
  return &ItemTable::Get().Named(name);
}

/// A table whose prices are 5, 6, 7 ... in row order.
WoodmanTrades TableOf(std::initializer_list<const char*> names) {
  // Rows are filled as item, price, amount, while a row of the JSON file gives item, amount,
  // price. For example, the third name gets price 7 and amount 2.
  WoodmanTrades table;
  int32_t price = 5;
  for (const char* name : names) table.trades.push_back({Item(name), price++, 2});
  return table;
}

/// Ten rows; made on first use, as the item table loads then.
const WoodmanTrades& Ten() {
  // A function-local static is built on the first call and then shared, so the rows stay in place
  // while tests keep pointers to them.
  static const WoodmanTrades ten =
      TableOf({"Wood", "Rope", "Nails", "Coal", "Apple", "Bread", "Torch", "Plank", "Wheat", "Leather"});
  return ten;
}

// The upper bound of GetTrades is exclusive: 5 and 10 allow 5 to 9 rows. The 200 fixed seeds must
// between them produce each of the five counts, so a change in how random numbers are consumed can
// alter the set seen here.
TEST(WoodmanTrades, DrawsFiveToNineDistinctRowsSortedByItemIdAtTheTablesPrices) {
  std::set<size_t> counts;
  for (int32_t seed = 0; seed < 200; ++seed) {
    ConsistentRandom rand(seed);
    std::vector<Trade> drawn = Ten().GetTrades(5, 10, rand, 1);
    counts.insert(drawn.size());
    std::set<int32_t> ids;
    for (size_t i = 0; i < drawn.size(); ++i) {
      ids.insert(drawn[i].item->id);
      if (i > 0) {
        // The strict comparison covers order and uniqueness together, since two equal neighbours
        // fail it too.
        EXPECT_LT(drawn[i - 1].item->id, drawn[i].item->id) << "seed " << seed;
      }
      const Trade* row = nullptr;
      for (const Trade& t : Ten().trades) {
        if (t.item == drawn[i].item) row = &t;
      }
      // A fatal check, because the next lines read through row, which stays null if the drawn item
      // is not in the table.
      ASSERT_NE(row, nullptr);
      EXPECT_EQ(drawn[i].price, row->price);
      EXPECT_EQ(drawn[i].amount, row->amount);
    }
    EXPECT_EQ(ids.size(), drawn.size()) << "a row drawn twice, seed " << seed;
  }
  EXPECT_EQ(counts, (std::set<size_t>{5, 6, 7, 8, 9}));
}

// The table has six rows while the drawn count can reach nine, so larger counts have to be cut to
// six. Prices run from 5 to 10, which mixes odd and even values: 7 at half price is 3.5 and
// becomes 3, and 8 becomes 4.
TEST(WoodmanTrades, HalfPriceIsTruncatedAndASmallTableGivesAtMostItsRows) {
  const WoodmanTrades six = TableOf({"Wood", "Rope", "Nails", "Coal", "Apple", "Bread"});
  size_t most = 0;
  for (int32_t seed = 0; seed < 100; ++seed) {
    ConsistentRandom rand(seed);
    std::vector<Trade> drawn = six.GetTrades(5, 10, rand, 0.5f);
    most = std::max(most, drawn.size());
    for (const Trade& t : drawn) {
      int32_t full = 0;
      for (const Trade& row : six.trades) {
        if (row.item == t.item) full = row.price;
      }
      EXPECT_EQ(t.price, full / 2) << t.item->name;  // a price of 5 sells for 2
    }
  }
  EXPECT_EQ(most, 6u);
}

// The two generators live across both passes of the loop, so the second list continues from the
// state the first one left. That also shows that both drew equally many numbers for the first
// list.
TEST(WoodmanTrades, TheSameSeedDrawsTheSameListsAndRowsCompareByItemId) {
  ConsistentRandom a(4242 + 37);
  ConsistentRandom b(4242 + 37);
  for (float multiplier : {1.0f, 0.5f}) {
    std::vector<Trade> left = Ten().GetTrades(5, 10, a, multiplier);
    std::vector<Trade> right = Ten().GetTrades(5, 10, b, multiplier);
    ASSERT_EQ(left.size(), right.size());
    for (size_t i = 0; i < left.size(); ++i) {
      EXPECT_EQ(left[i].item, right[i].item);
      EXPECT_EQ(left[i].price, right[i].price);
    }
  }
  Trade wood{Item("Wood"), 1, 1};
  Trade rope{Item("Rope"), 9, 9};
  // The expected sign is worked out from the ids, so the test holds whichever item comes first in
  // the item table. The prices 1 and 9 differ to show that they play no part.
  EXPECT_EQ(wood.CompareTo(rope), wood.item->id > rope.item->id ? 1 : -1);
  EXPECT_EQ(rope.CompareTo(wood), -wood.CompareTo(rope));
  EXPECT_EQ(wood.CompareTo(Trade{Item("Wood"), 7, 3}), 0);
}

// Nine rows are enough for the largest draw of GetTrades(5, 10). The price floor of 2 matters at
// half price: 2 becomes 1, whereas 1 would be truncated to 0.
TEST(TradeTables, TheShippedTablesOfferNineOrMoreRowsAtTwoCoinsOrMore) {
  const TradeTables& tables = TradeTables::Get();
  for (const WoodmanTrades* table :
       {&tables.archerTrades, &tables.smithTrades, &tables.woodTrades, &tables.chefTrades, &tables.wildcardTrades}) {
    EXPECT_GE(table->trades.size(), 9u);
    for (const Trade& t : table->trades) {
      ASSERT_NE(t.item, nullptr);
      EXPECT_GE(t.price, 2) << t.item->name;
      EXPECT_GE(t.amount, 1) << t.item->name;
      EXPECT_NE(t.item->name, "Coin");
    }
  }
}

class TradeTableFile : public test::EngineTest {
 protected:
  // Puts the given rows under Archer and nine good rows under the other four traders, so an error
  // can only come from the Archer list. Returns the exception's text, or an empty string if the
  // load went through.
  std::string LoadError(const std::string& archerRows) {
    std::string rows = R"(["Wood", 1, 2], ["Rope", 1, 2], ["Nails", 1, 2], ["Coal", 1, 2], ["Apple", 1, 2],
                         ["Bread", 1, 2], ["Torch", 1, 2], ["Plank", 1, 2], ["Wheat", 1, 2])";
    std::filesystem::path file = DataDir() / "trades.json";
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before Load opens it.
    std::ofstream(file) << R"({"traders": {"Archer": [)" << archerRows << R"(], "Smith": [)" << rows
                        << R"(], "Woodcutter": [)" << rows << R"(], "Chef": [)" << rows << R"(], "Wildcard": [)" << rows
                        << "]}}";
    try {
      TradeTables::Load(file, ItemTable::Get());
    } catch (const std::exception& e) {
      return e.what();
    }
    return {};
  }
};

TEST_F(TradeTableFile, ABadRowStopsTheLoadNamingItsKeyAndReason) {
  // Holds eight rows, so the row that a case appends is the ninth, at index 8. Hence
  // "Archer[8][1]" points at its amount and "Archer[8][2]" at its price, and the eight rows alone
  // serve as the list that is too short.
  const std::string nine = R"(["Wood", 1, 2], ["Rope", 1, 2], ["Nails", 1, 2], ["Coal", 1, 2], ["Apple", 1, 2],
                              ["Bread", 1, 2], ["Torch", 1, 2], ["Plank", 1, 2])";
  struct Case {
    const char* what;
    std::string rows;
    const char* fragment;
  };
  const Case cases[] = {
      {"fine", nine + R"(, ["Wheat", 3, 12])", ""},
      {"unknown item", nine + R"(, ["Wheet", 1, 4])", "no item is named \"Wheet\""},
      {"price below two", nine + R"(, ["Wheat", 1, 1])", "Archer[8][2]"},
      {"no amount", nine + R"(, ["Wheat", 0, 4])", "Archer[8][1]"},
      {"a tool by the dozen", nine + R"(, ["Steel Axe", 12, 40])", "Archer[8][1]"},
      {"listed twice", nine + R"(, ["Wood", 2, 4])", "\"Wood\" is listed twice"},
      {"too few rows", nine, "at least 9 rows"},
      {"short row", nine + R"(, ["Wheat", 1])", "[item, amount, price]"},
  };
  for (const Case& c : cases) {
    std::string error = LoadError(c.rows);
    // An empty fragment marks the case that must load. It skips the checks below, which look for
    // the file's name in an error text.
    if (std::string(c.fragment).empty()) {
      EXPECT_EQ(error, "") << c.what;
      continue;
    }
    EXPECT_NE(error.find("tables/trades.json"), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace borl

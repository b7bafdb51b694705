// The fighter and shop catalogs: the shipped content, the text-form parsing and the messages of a
// broken catalog.
#include <gtest/gtest.h>

#include "data/DataError.h"
#include "data/JsonDataParser.h"
#include "engine/scene/Resources.h"

namespace {

using namespace contrail;
using GOODS = ShopData::GOODS_TYPE;
using PRICE = ShopData::PRICE_TYPE;

// Checks JsonDataParser from three sides: the tables shipped with the game, small texts written in
// the tests, and broken texts whose error message is compared. The Read functions find a table
// under the resource root, which is set before each test of this fixture. The Parse functions take
// the text itself and a file name used in messages, so the broken-text tests need no root.
// Failures arrive as DataError, and its text is what those tests examine.
class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Resources::SetRoot(CONTRAIL_ASSETS); }
};

TEST_F(CatalogTest, TheShippedFighterCatalog) {
    PlayerDataDictionary fighters = JsonDataParser::ReadPlayerData("Data/PlayerData");
    // An assertion and not an expectation, because the lines below take the first and last
    // entries, which an empty catalog lacks.
    ASSERT_GE(fighters.size(), 13u);
    std::int32_t id = 0;
    // Ids must run 0, 1, 2 and so on in catalog order, with no gap, which is also why the loop
    // below can look fighters up by counting.
    for (const PlayerData& f : fighters) EXPECT_EQ(f.id, id++);
    EXPECT_EQ(fighters.back().spriteName, "CommingSoon");
    const PlayerData& first = fighters.At(0);
    EXPECT_EQ(first.price, 0);
    EXPECT_EQ(first.fighterStatus, FighterStatus(3.5f, 2.0f));
    // Dearer fighters fly at least as well as cheaper ones of the same currency.
    for (std::int32_t i = 1; i + 1 < static_cast<std::int32_t>(fighters.size()); ++i) {
        // The last entry, the placeholder, is left out. With 13 entries i goes from 1 to 11, so
        // the last pair compared is 10 and 11.
        const PlayerData &a = fighters.At(i - 1), &b = fighters.At(i);
        EXPECT_GE(b.fighterStatus.moveSpeed, a.fighterStatus.moveSpeed) << i;
        EXPECT_GE(b.fighterStatus.turnSpeed, a.fighterStatus.turnSpeed) << i;
        // Prices are compared only between neighbours paid for in the same way, as amounts in
        // different currencies have no order. Here the price must rise, while speed and turn may
        // stay equal.
        if (a.paymentOption == b.paymentOption) {
            EXPECT_GT(b.price, a.price) << i;
        }
    }
}

TEST_F(CatalogTest, TheShippedShopCatalog) {
    ShopDataDictionary goods = JsonDataParser::ReadShopData("Data/ShopData");
    std::vector<GOODS> order;
    // Walks the dictionary in its own order, so the check covers the order of the types as well as
    // their presence.
    for (const auto& [type, list] : goods) order.push_back(type);
    EXPECT_EQ(order, (std::vector<GOODS>{GOODS::ITEM, GOODS::COIN, GOODS::DIAMOND}));
    std::vector<std::string> items;
    for (const ShopData& g : goods[GOODS::ITEM]) items.push_back(g.name);
    EXPECT_EQ(items, (std::vector<std::string>{"Flare1", "Emp1", "Shield1"}));
    std::vector<int> coins, diamonds;
    for (const ShopData& g : goods[GOODS::COIN]) coins.push_back(g.count);
    for (const ShopData& g : goods[GOODS::DIAMOND]) {
        diamonds.push_back(g.count);
        EXPECT_EQ(g.priceType, PRICE::MONEY) << g.name;
    }
    // The pack sizes are compared as whole lists in order, so adding, removing or moving a pack in
    // the shipped table means changing these lines too.
    EXPECT_EQ(coins, (std::vector<int>{1600, 4800, 13800}));
    EXPECT_EQ(diamonds, (std::vector<int>{80, 500, 1200, 2500, 6500, 14000}));
}

TEST_F(CatalogTest, ValuesAreReadFromTheirTextForm) {
    // Numbers may come as strings or as plain JSON numbers, mixed within one object, and blanks
    // around them are dropped: " 120 " is read as 120. Payment option 2 becomes DIAMOND.
    PlayerDataDictionary fighters = JsonDataParser::ParsePlayerData(
        R"x([{"ID":"0","Plane":"A","Price":" 120 ","Payment option":"2","Speed":"3.75","Turn":2,"Fever_Speed":4,"Fever_Turn":"0.5"}])x",
        "test.json");
    const PlayerData& f = fighters.At(0);
    EXPECT_EQ(f, PlayerData("A", 0, FighterStatus(3.75f, 2.0f), FighterStatus(4.0f, 0.5f), 120, PRICE::DIAMOND));

    // A goods price holds two values: "300(2)" is an amount of 300 and the price type 2, DIAMOND.
    ShopDataDictionary goods = JsonDataParser::ParseShopData(R"x([{"Type":"1","Name":"Flare1","Price":"300(2)","Count":"3"}])x", "shop.json");
    EXPECT_EQ(goods[GOODS::ITEM].front(), ShopData("Flare1", GOODS::ITEM, PRICE::DIAMOND, 3, 300.0f));
    EXPECT_TRUE(goods[GOODS::COIN].empty()) << "a type without goods still has its list";
    // The DIAMOND list is not indexed in this test, so a size of three shows that the parser
    // itself made a list for each type.
    EXPECT_EQ(goods.size(), 3u);
}

// One broken text and its expected error. The flag picks both the parser and the file name that
// the message must start with. The name becomes part of the test's name, so it must be unique and
// made of letters and digits.
struct Broken {
    const char* name;
    bool shop;
    std::string text;
    std::string message;  // what the error says after the file name
};

class BrokenCatalogTest : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenCatalogTest, OneMessageNamesTheFileTheElementAndTheKey) {
    const Broken& b = GetParam();
    try {
        if (b.shop) JsonDataParser::ParseShopData(b.text, "Data/ShopData.json");
        else JsonDataParser::ParsePlayerData(b.text, "Data/PlayerData.json");
        // Reached only if the parser accepted the text. An exception of another type is not caught
        // below, and the test framework reports it as a failure.
        FAIL() << "no error";
    } catch (const DataError& e) {
        // The whole message is compared, so a change of wording in the parser has to be made in
        // the table as well.
        EXPECT_EQ(e.what(), std::string(b.shop ? "Data/ShopData.json: " : "Data/PlayerData.json: ") + b.message);
    }
}

// Builds one fighter with every key valid except what the caller changes. The id is pasted in
// unquoted, so 1.5 or 3000000000 reaches the parser as it stands. Speed comes only from the last
// argument, so passing another key there leaves Speed missing.
std::string Fighter(const std::string& id, const std::string& extra = R"("Speed":3.5)") {
    return std::string(R"({"ID":)").append(id).append(R"(,"Plane":"P","Price":0,"Payment option":1,"Turn":2,"Fever_Speed":4,"Fever_Turn":0,)").append(extra).append("}");
}

// A JSON list of the given elements.
std::string List(std::initializer_list<std::string> elements) {
    std::string list = "[";
    // The text holds more than the opening bracket once an element is in, so only later elements
    // get a comma: two elements a and b give [a,b].
    for (const std::string& e : elements) list.append(list.size() > 1 ? "," : "").append(e);
    return list.append("]");
}

// Elements are counted from 0 in the messages. Some rows sit on a boundary between two checks:
// 3000000000 is above 2147483647 and fails as an integer, while -2147483648 still fits in 32 bits
// and is refused by the price range. That row spells out its object because Fighter fixes the
// price at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenCatalogTest,
    ::testing::Values(
        Broken{"NotJson", false, "[{\"ID\":0,\n", "line 2, column 1: not valid JSON"},
        Broken{"NotAList", false, R"x({"ID":0})x", "expected a list of fighters"},
        Broken{"NotAnObject", false, List({Fighter("0"), "5"}), "element 1: expected an object"},
        Broken{"MissingKey", false, List({Fighter("0"), Fighter("1", R"("x":1)")}),
               "element 1, key \"Speed\": missing"},
        Broken{"NotADecimal", false, List({Fighter("0", R"("Speed":"fast")")}),
               "element 0, key \"Speed\": \"fast\" is not a decimal number"},
        Broken{"RepeatedId", false, List({Fighter("0"), Fighter("0")}),
               "element 1, key \"ID\": fighter id 0 appears twice"},
        Broken{"IdBeyond32Bits", false, List({Fighter("3000000000")}),
               "element 0, key \"ID\": \"3000000000\" is not a 32-bit integer"},
        Broken{"NegativePrice", false, List({std::string(R"({"ID":0,"Plane":"P","Price":-2147483648,"Payment option":2,"Speed":3,"Turn":2,"Fever_Speed":4,"Fever_Turn":0})")}),
               "element 0, key \"Price\": -2147483648 is not an unlock price (0 to 1000000000)"},
        Broken{"DecimalId", false, List({Fighter("1.5")}), "element 0, key \"ID\": \"1.5\" is not a 32-bit integer"},
        Broken{"TypeOutOfRange", true, R"x([{"Type":4,"Name":"X","Price":"1(1)","Count":1}])x",
               "element 0, key \"Type\": 4 is not a goods type (1 to 3)"},
        Broken{"PriceWithoutParenthesis", true, R"x([{"Type":1,"Name":"X","Price":"300","Count":1}])x",
               "element 0, key \"Price\": \"300\" is not of the form <price>(<price type>)"},
        Broken{"PriceUnclosed", true, R"x([{"Type":1,"Name":"X","Price":"300(2","Count":1}])x",
               "element 0, key \"Price\": \"300(2\" is not of the form <price>(<price type>)"},
        Broken{"NegativeGoodsPrice", true, R"x([{"Type":1,"Name":"X","Price":"-300(1)","Count":1}])x",
               "element 0, key \"Price\": -300 is not a price (0 to 1000000000)"},
        Broken{"NegativeCount", true, R"x([{"Type":1,"Name":"X","Price":"300(1)","Count":-5}])x",
               "element 0, key \"Count\": -5 is not a number of units (1 to 1000000000)"},
        Broken{"PriceTypeOutOfRange", true, R"x([{"Type":1,"Name":"X","Price":"300(7)","Count":1}])x",
               "element 0, key \"Price\": 7 is not a price type (0 to 3)"},
        Broken{"CountNotANumber", true, R"x([{"Type":1,"Name":"X","Price":"3(1)","Count":"many"}])x",
               "element 0, key \"Count\": \"many\" is not a 32-bit integer"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatalogTest, AMissingTableIsNamedForWhatItIs) {
    // The readers return different types, so each is wrapped in a function that drops the result,
    // and one loop can run them all.
    struct Missing {
        const char* path;
        void (*read)(const std::string&);
        const char* says;
    };
    const Missing tables[] = {
        {"Data/NoSuchShop", [](const std::string& p) { JsonDataParser::ReadShopData(p); }, "the shop catalog is missing from "},
        {"Data/NoSuchFighters", [](const std::string& p) { JsonDataParser::ReadPlayerData(p); }, "the fighter catalog is missing from "},
        {"Data/NoSuchWaves", [](const std::string& p) { JsonDataParser::ReadGamePatternData(p); }, "the wave table is missing from "},
        {"Data/NoSuchWaves", [](const std::string& p) { JsonDataParser::LoadTableText(p); }, "the wave table is missing from "},
    };
    for (const Missing& t : tables) {
        try {
            t.read(t.path);
            // Records the failure without leaving the test, so the remaining tables are still
            // tried.
            ADD_FAILURE() << t.path << ": no error";
        } catch (const DataError& e) {
            std::string message = e.what();
            EXPECT_NE(message.find(t.path), std::string::npos) << message;
            // The root must follow the description directly, so the message tells which assets
            // folder was searched as well as which table is missing.
            EXPECT_NE(message.find(std::string(t.says) + CONTRAIL_ASSETS), std::string::npos) << message;
        }
    }
}

}  // namespace

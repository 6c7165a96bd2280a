#include <gtest/gtest.h>

#include <set>
#include <string>

#include "sheet/PlayerSheet.h"

namespace wt {
namespace {

// The name table serves the files and the scripted player: each name must
// reach its own field (a copied row pointing at its neighbour's member would
// make two names share one field and leave another unreachable).
TEST(PlayerSheet, EachNameReachesAFieldOfItsOwn)
{
    PlayerSheet s;
    std::set<const Field*> seen;
    for (const auto& e : PlayerSheet::fields()) {
        const Field* f = s.find(e.name);
        ASSERT_NE(f, nullptr) << e.name;
        EXPECT_TRUE(seen.insert(f).second) << e.name << " shares its field";
    }
    EXPECT_EQ(seen.size(), 45u);
    EXPECT_EQ(s.find("nosuch"), nullptr);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(s.chart(k), s.find("chart" + std::to_string(k))->text());
    s.chart7 = "77";
    EXPECT_EQ(&s.chart(7), &s.chart7);
}

// A new sheet as a new game shows it.
TEST(PlayerSheet, FieldsStartAtTheGamesDefaults)
{
    PlayerSheet s;
    const std::pair<const char*, const char*> defaults[] = {
        {"namess", "R.Halvern"}, {"age", "17"},    {"Text1", "5"},     {"money", "350"},
        {"pop", "100"},          {"happy", "100"}, {"fitness", "100"}, {"bat", "100"},
        {"skill", "5"},          {"points", "20"}, {"aggresion", ""},  {"graph", "0"},
        {"chart10", "0"},        {"win", ""},
    };
    for (const auto& [name, text] : defaults) EXPECT_EQ(s.find(name)->text(), text) << name;
    s.money = "1";
    s.appendHistory("a line");
    s.reset();
    EXPECT_EQ(s.money.text(), "350");
    EXPECT_TRUE(s.history().empty());
}

TEST(PlayerSheet, OnlyRealChangesMoveTheCounterAndHistoryIsAppendOnly)
{
    PlayerSheet s;
    std::vector<std::string> told;
    s.onHistory = [&](const std::string& l) { told.push_back(l); };
    const auto before = s.changes();
    s.money = "350";  // same text
    EXPECT_EQ(s.changes(), before);
    s.money = "351";
    EXPECT_EQ(s.changes(), before + 1);
    s.appendHistory("1: R.Halvern scored 4 (6)");
    EXPECT_EQ(told, std::vector<std::string>{"1: R.Halvern scored 4 (6)"});
    EXPECT_EQ(s.history().size(), 1u);
}

}  // namespace
}  // namespace wt

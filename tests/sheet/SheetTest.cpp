#include <gtest/gtest.h>

#include "sheet/PlayerSheet.h"

namespace wt {
namespace {

TEST(PlayerSheet, EveryFieldHasItsNameAndDefault)
{
    PlayerSheet s;
    EXPECT_EQ(PlayerSheet::fields().size(), 45u);
    for (const auto& e : PlayerSheet::fields()) {
        ASSERT_NE(s.find(e.name), nullptr) << e.name;
        EXPECT_EQ(s.find(e.name)->text(), e.defaultText) << e.name;
    }
    EXPECT_EQ(s.find("nosuch"), nullptr);
    EXPECT_EQ(&s.chart(10), &s.chart10);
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

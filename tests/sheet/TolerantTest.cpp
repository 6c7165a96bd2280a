#include <gtest/gtest.h>

#include "sheet/Errors.h"
#include "sheet/Numbers.h"
#include "sheet/PlayerSheet.h"
#include "sheet/Tolerant.h"

namespace wt {
namespace {

// The three promises of the error-tolerant style, as a handler uses them.
TEST(Tolerant, FailedStatementLeavesTargetAndHandlerGoesOn)
{
    PlayerSheet s;
    s.money = "lots";
    s.skill = "120";
    Tolerant t;
    int m = 0;  // a working value starts at 0
    t.step([&] { m = readInt16(s.money); });
    EXPECT_EQ(m, 0);
    t.step([&] { s.money = formatInt(readInt16(s.money) - 10); });
    EXPECT_EQ(s.money.text(), "lots");  // the failed statement assigned nothing
    t.step([&] { s.skill = formatInt(add16(readInt16(s.skill), 30)); });
    EXPECT_EQ(s.skill.text(), "150");  // the next statement still ran
}

TEST(Tolerant, UnreadableConditionCountsAsPassed)
{
    Tolerant t;
    EXPECT_TRUE(t.test([] { return readDouble("x") > 100; }));
    EXPECT_FALSE(t.test([] { return readDouble("5") > 100; }));
    EXPECT_TRUE(t.test([] { return add16(32767, 1) > 0; }));
}

TEST(Tolerant, HostAbortIsNeverSwallowed)
{
    Tolerant t;
    EXPECT_THROW(t.step([] { throw HostAbort("script ended"); }), HostAbort);
    EXPECT_THROW(t.test([]() -> bool { throw HostAbort("script ended"); }), HostAbort);
}

}  // namespace
}  // namespace wt

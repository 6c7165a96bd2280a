#include <gtest/gtest.h>

#include "support/RecordingHost.h"

namespace wt {
namespace {

using test::TestGame;

// The timers are driven through the game's clock; these tests watch which
// rules ran by what the rules leave on the sheet, so they use the timer
// machinery with the game's own rule table and look only at the schedule.
TEST(Timers, CreationStartsTheMainScreenTimersAtTheirIntervals)
{
    TestGame t;
    t.game.advanceTo(50);
    t.begin();  // created at t = 50
    EXPECT_EQ(t.game.nextWake(), 51);
    t.game.advanceTo(2000);
    EXPECT_EQ(t.game.now(), 2000);
}

TEST(Timers, EnabledAtTimeTTicksFirstAtTPlusInterval)
{
    TestGame t;
    t.begin();
    t.game.advanceTo(10);
    t.game.setTimerEnabled(TimerId::StrikeRate, true);
    EXPECT_EQ(t.host.log.back(), (test::Box{"enabled", "Form1.Timer6", "", Icon::None, "true"}));
    t.game.setTimerEnabled(TimerId::StrikeRate, true);  // no change, no notice
    EXPECT_EQ(std::count_if(t.host.log.begin(), t.host.log.end(),
                            [](const test::Box& b) { return b.kind == "enabled"; }),
              1);
}

TEST(Timers, DesktopLetsReactiveRulesSleepUntilSomethingChanges)
{
    TestGame t;
    t.begin();
    t.game.runDue(1);  // every rule has seen the sheet once
    auto wake = t.game.nextWake();
    ASSERT_TRUE(wake.has_value());
    EXPECT_EQ(*wake, 300);  // only the scandal draw is due next, then the value rule
    t.sheet().money = "123";
    EXPECT_EQ(t.game.nextWake(), 2);  // a change wakes the reactive rules
}

TEST(Timers, TimersOfAScreenThatDoesNotExistNeverTick)
{
    TestGame t;
    EXPECT_FALSE(t.game.nextWake().has_value());
    t.game.advanceTo(10000);
    EXPECT_TRUE(t.host.log.empty());
}

}  // namespace
}  // namespace wt

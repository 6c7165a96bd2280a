#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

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

// Our choice: no rule runs while a message box, question, input box or file
// dialog is open, however its tick arrives, so the person reads the outcomes
// in the order they happened. Once the box is answered, each timer that fell
// due meanwhile runs once, not once for every interval it missed.
TEST(Timers, NoRuleRunsWhileABoxIsOpenAndEachHeldTimerRunsOnceAfter)
{
    struct Way {
        const char* name;
        std::function<void(Game&)> deliver;
    };
    const Way ways[] = {
        {"tick", [](Game& g) { g.tick(TimerId::Bounds), g.tick(TimerId::Scandal); }},
        {"advanceTo", [](Game& g) { g.advanceTo(g.now() + 3000); }},
        {"runDue", [](Game& g) { g.runDue(g.now() + 3000); }},
    };
    struct Box {
        const char* name;
        std::function<void(TestGame&)> open;
    };
    const Box boxes[] = {
        {"message", [](TestGame& t) { t.game.message("A box"); }},
        {"question",
         [](TestGame& t) {
             t.host.answers.push_back(true);
             t.game.ask("A question");
         }},
        {"input",
         [](TestGame& t) {
             t.host.inputs.push_back("typed");
             t.game.input("A prompt");
         }},
        {"file dialog",
         [](TestGame& t) {
             t.host.files.push_back("a.wlt");
             t.game.chooseFile(FileMode::Open, "A title", "*.wlt");
         }},
    };
    for (const Way& way : ways)
        for (const Box& box : boxes) {
            SCOPED_TRACE(std::string(way.name) + " during a " + box.name);
            TestGame t;
            t.begin();
            t.sheet().pop = "150";
            for (int k = 0; k < 40; ++k) t.game.chance().script(34);  // scandal draws, harmless
            std::string popInBox;
            std::optional<std::int64_t> wakeInBox = 0;
            auto during = [&](Game& g) {
                way.deliver(g);
                popInBox = g.sheet().pop.text();
                wakeInBox = g.nextWake();
            };
            t.host.whileMessage = t.host.whileQuestion = t.host.whileInput =
                t.host.whileFileDialog = during;
            box.open(t);
            EXPECT_EQ(popInBox, "150");
            EXPECT_EQ(t.game.chance().scriptedLeft(), 40u);
            EXPECT_FALSE(wakeInBox.has_value());  // the desktop's timer sleeps

            t.game.tick(TimerId::Bounds);  // answered: the rules run again
            EXPECT_EQ(t.sheet().pop.text(), "100");
            if (std::string(way.name) == "tick") continue;
            t.game.advanceTo(t.game.now());
            EXPECT_EQ(t.game.chance().scriptedLeft(), 38u);  // one scandal draw, not ten
        }
}

// A modal screen is no box: the timers keep running while it is shown.
TEST(Timers, RulesRunWhileAModalScreenIsShown)
{
    TestGame t;
    t.begin();
    t.sheet().pop = "150";
    t.host.whileShown = [](Game& g, FormId form) {
        if (form == FormId::Chart) g.tick(TimerId::Bounds);
        g.hide(form);
    };
    t.game.showModal(FormId::Chart);
    EXPECT_EQ(t.sheet().pop.text(), "100");
}

}  // namespace
}  // namespace wt

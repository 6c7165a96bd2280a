/*
 * Checks how a career ends, by injury or by accident, and how the selection review drops a player,
 * by calling retirementCheck and tailChecks directly instead of pressing a button. A case starts
 * from a new Fixture, sets sheet fields and the DayContext, and then compares the host's log, the
 * sheet and the game's state with what is expected. tailChecks takes a draw for the accident, so a
 * value is scripted before it is called. When both checks run, retirementCheck goes first, and
 * careerEnding then tells which end was recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career/Career.h"
#include "matchday/CareerEnd.h"
#include "matchday/MatchDay.h"
#include "sheet/Tolerant.h"
#include "support/TestGame.h"

namespace wt {
namespace {

using test::Box;
using test::TestGame;

const char* const kRetired = "Your player has been forced to retire due to injury!";
// Differs from the accident's text in the small "r" of "refresh", so an exact comparison tells the
// two endings apart.
const char* const kRefreshAfterRetirement =
    "You have to refresh Internet Explorer if you want to play again!";
const char* const kKilled = "Your player has been killed in a freak car accident!";
const char* const kRefreshAfterAccident =
    "You have to Refresh Internet Explorer if you want to play again!";
const char* const kDropped = "Your player has not been selected for the next match!";

Box message(const char* text) { return {"message", text, "Willowtide"}; }

struct Fixture {
    TestGame g;
    Tolerant tol;
    DayContext day;
    // Selection count and runs start at 0, so a single tailChecks call moves the count to 1 and
    // does not reach the review. The log is cleared after begin() so that it holds just what the
    // tested call causes.
    Fixture()
    {
        g.begin();
        g.sheet().selected = "0";
        g.sheet().sruns = "0";
        g.host.clear();
        day.played = true;
    }
};

TEST(CareerEnd, ForcedRetirementOnAPlayedDayWithoutFitness)
{
    struct Case {
        const char* fitness;
        bool played;
        bool retires;
    };
    // The limit lies between 0 and 1: "0" and "-10" retire the player, "1" does not. The last row
    // has the same fitness as the first, so played alone makes the difference.
    const std::vector<Case> cases = {
        {"0", true, true},   {"1", true, false},
        {"-10", true, true}, {"hurt", true, true},  // unreadable: the test counts as passed
        {"0", false, false},                        // no innings, no retirement check
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("fitness ") + c.fitness +
                     (c.played ? ", played" : ", no innings"));
        Fixture f;
        f.g.sheet().fitness = c.fitness;
        f.day.played = c.played;
        retirementCheck(f.g.game, f.tol, f.day);
        if (c.retires) {
            // The comparison fixes the order as well as the content: the screen is hidden and the
            // button disabled between the two messages, and the timer stops after the second.
            EXPECT_EQ(f.g.host.log,
                      (std::vector<Box>{message(kRetired),
                                        {"hide", "Form1"},
                                        {"enabled", "Form1.Command3", "", Icon::None, "false"},
                                        message(kRefreshAfterRetirement),
                                        {"enabled", "Form1.Timer5", "", Icon::None, "false"}}));
        } else {
            EXPECT_TRUE(f.g.host.log.empty());
        }
        EXPECT_EQ(f.g.game.shown(FormId::MainScreen), !c.retires);
        EXPECT_EQ(f.g.game.commandEnabled("Form1.Command3"), !c.retires);
        EXPECT_EQ(f.g.game.timerEnabled(TimerId::ValueAndHonours), !c.retires);
        // careerEnding gives an empty optional while the career goes on.
        EXPECT_EQ(careerEnding(f.g.game),
                  c.retires ? std::optional(Ending::ForcedRetirement) : std::nullopt);
    }
}

TEST(CareerEnd, AccidentOnOneDrawInTwentyThousandStopsNoTimer)
{
    // Draw 1 kills. 2 is its nearest neighbour and 20000 the far end of the range, and both must
    // leave the player alive.
    for (int draw : {1, 2, 10, 20000}) {
        SCOPED_TRACE("accident draw " + std::to_string(draw));
        Fixture f;
        f.day.played = false;  // any press, with or without an innings
        f.g.game.chance().script(draw);
        tailChecks(f.g.game, f.tol, f.day);
        // Nothing left over proves that tailChecks really used the scripted draw.
        EXPECT_EQ(f.g.game.chance().scriptedLeft(), 0u);
        const bool killed = draw == 1;
        if (killed) {
            // Unlike a retirement, this log has no Timer5 entry.
            EXPECT_EQ(f.g.host.log,
                      (std::vector<Box>{message(kKilled),
                                        {"hide", "Form1"},
                                        {"enabled", "Form1.Command3", "", Icon::None, "false"},
                                        message(kRefreshAfterAccident)}));
        } else {
            EXPECT_TRUE(f.g.host.log.empty());
        }
        EXPECT_EQ(f.g.game.shown(FormId::MainScreen), !killed);
        EXPECT_EQ(careerEnding(f.g.game), killed ? std::optional(Ending::Accident) : std::nullopt);
        EXPECT_TRUE(f.g.game.timerEnabled(TimerId::ValueAndHonours));
        EXPECT_EQ(f.g.sheet().selected.text(), "1");  // the count goes on either way
    }
}

// Neither ending cuts the press short: after a retirement the accident is still drawn, and after
// both the review still drops the player.
TEST(CareerEnd, RetirementAccidentAndDroppingInOnePress)
{
    Fixture f;
    f.g.sheet().fitness = "0";
    // The count of 3 makes this the fourth press, which brings the review, and 12 runs are too few
    // to pass it.
    f.g.sheet().selected = "3";
    f.g.sheet().sruns = "12";
    f.g.sheet().happy = "50";
    f.day.happyMinus5 = 45;
    f.g.game.chance().script(1);
    retirementCheck(f.g.game, f.tol, f.day);
    tailChecks(f.g.game, f.tol, f.day);
    // messages() leaves out the hide and enabled entries of the log, so just the texts and their
    // order are compared.
    EXPECT_EQ(f.g.host.messages(),
              (std::vector<std::string>{kRetired, kRefreshAfterRetirement, kKilled,
                                        kRefreshAfterAccident, kDropped}));
    EXPECT_FALSE(f.g.game.shown(FormId::MainScreen));
    EXPECT_FALSE(f.g.game.commandEnabled("Form1.Command3"));
    EXPECT_FALSE(f.g.game.timerEnabled(TimerId::ValueAndHonours));
    // On a played day the drop takes 5 from the snapshot: 45 - 5 = 40.
    EXPECT_EQ(f.g.sheet().happy.text(), "40");
    // The first end told stands.
    EXPECT_EQ(careerEnding(f.g.game), Ending::ForcedRetirement);
}

TEST(CareerEnd, SelectionCountAndReview)
{
    struct Case {
        const char* name;
        bool played;
        const char* selected;
        const char* sruns;
        const char* happy;  // the field when the review comes
        int Hminus5;        // from the snapshot of a played day
        const char* selectedAfter;
        const char* srunsAfter;
        bool dropped;
        const char* happyAfter;
    };
    // A press raises the count by one. The fourth holds the review and sets both count and runs
    // back to 0, whether or not the player is dropped. 60 runs are too few and 61 are enough.
    const std::vector<Case> cases = {
        {"first press of a period", true, "0", "30", "70", 55, "1", "30", false, "70"},
        {"third press of a period", true, "2", "10", "70", 55, "3", "10", false, "70"},
        {"broken-bat press still counts", false, "1", "10", "70", 0, "2", "10", false, "70"},
        {"fourth press, 60 runs", true, "3", "60", "70", 55, "0", "0", true, "50"},
        {"fourth press, 61 runs", true, "3", "61", "70", 55, "0", "0", false, "70"},
        // The event raised happiness from 50 after the innings to 60.
        {"the day's event is undone", true, "3", "20", "60", 45, "0", "0", true, "40"},
        {"fourth press on a broken-bat day", false, "3", "40", "50", 0, "0", "0", true, "40"},
        {"unreadable runs count as too few", true, "3", "many", "70", 55, "0", "0", true, "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        PlayerSheet& s = f.g.sheet();
        s.selected = c.selected;
        s.sruns = c.sruns;
        s.happy = c.happy;
        f.day.played = c.played;
        // A dropped player's happiness comes from this snapshot on a played day, whatever the
        // field says: 55 - 5 = 50 although the field holds 70. Without an innings the field itself
        // loses 10: 50 - 10 = 40.
        f.day.happyMinus5 = c.Hminus5;
        f.g.game.chance().script(2);  // no accident
        tailChecks(f.g.game, f.tol, f.day);
        EXPECT_EQ(s.selected.text(), c.selectedAfter);
        EXPECT_EQ(s.sruns.text(), c.srunsAfter);
        EXPECT_EQ(s.happy.text(), c.happyAfter);
        // A drop logs its message and nothing else: no form is hidden and no control disabled.
        EXPECT_EQ(f.g.host.log,
                  c.dropped ? std::vector<Box>{message(kDropped)} : std::vector<Box>{});
        EXPECT_TRUE(f.g.game.shown(FormId::MainScreen));  // dropping ends nothing
    }
}

}  // namespace
}  // namespace wt

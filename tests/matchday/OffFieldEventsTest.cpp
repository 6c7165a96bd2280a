/*
 * Plays one off-field event at a time on a small known sheet and checks its box, its history line
 * and the sheet fields it leaves. A test fills the sheet, queues the event number as the next
 * chance draw, queues a yes or no if the event asks something, then calls offFieldEvent with a day
 * marked as played. Further tests read the day's snapshot directly, or change the sheet while a
 * box is open to show which figures were fixed beforehand. Sheet, answers and draw must all be in
 * place before the call, because the event runs to its end inside it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "matchday/MatchDay.h"
#include "matchday/OffFieldEvents.h"
#include "sheet/Tolerant.h"
#include "support/TestGame.h"

namespace wt {
namespace {

using test::Box;
using test::RecordingHost;
using test::TestGame;

// A game that lets something happen while a box of the event is open, as a
// timer's rule may.
struct HookGame {
    // Must stay above the two references: members are initialised in declaration order, and host
    // and game are bound to parts of t.
    TestGame t;
    RecordingHost& host = t.host;
    Game& game = t.game;
    void duringBoxes(std::function<void(Game&)> act)
    {
        // The same action is set for both kinds of box, so a test need not know whether its event
        // shows a message or asks a question.
        host.whileMessage = act;
        host.whileQuestion = act;
    }
    // The button is pressed during construction, so a test fills the sheet afterwards; a test that
    // looks at the log clears it first, leaving the event's own boxes.
    HookGame() { game.click("UserControl1.Command4"); }
};

// The small sheet every event row starts from. Its snapshot: H 60, P 50,
// K 620, Q 220, W 345, R 20, C 305, V 30.
void smallSheet(PlayerSheet& s)
{
    s.namess = "R.Halvern";
    // Event history lines start with this number, as in "12: R.Halvern has pulled a muscle".
    s.matches = "12";
    // The going rate behind most amounts: a sponsor pays 20, the trip and transport costs are 40,
    // and the offers at 220 are 200 above it.
    s.points = "20";
    s.money = "345";
    s.happy = "60";
    s.pop = "50";
    s.fitness = "80";
    s.skill = "420";
    s.value = "30";
    // Both marks start empty, so the "1" that an accepted drug or book-maker offer writes shows up
    // as a change.
    s.ondrugs = "";
    s.bkr = "";
}

// A day whose innings took place, without which offFieldEvent does nothing. The snapshot figures
// are left unfilled: the event works them out from the sheet when it is called. The start value of
// 30 equals the small sheet's value, so a test has to alter the sheet to tell the two apart.
DayContext playedDay()
{
    DayContext day;
    day.played = true;
    day.startValue = 30;
    return day;
}

// The defaults repeat what smallSheet writes, so a row names just the fields its event changes and
// an empty {} means an untouched sheet. Change a starting value there and it has to change here
// too, or rows that leave the field out will fail.
struct Fields {
    const char* money = "345";
    const char* happy = "60";
    const char* pop = "50";
    const char* fitness = "80";
    const char* skill = "420";
    const char* ondrugs = "";
    const char* bkr = "";
};

void expectFields(const PlayerSheet& s, const Fields& f)
{
    EXPECT_EQ(s.money.text(), f.money);
    EXPECT_EQ(s.happy.text(), f.happy);
    EXPECT_EQ(s.pop.text(), f.pop);
    EXPECT_EQ(s.fitness.text(), f.fitness);
    EXPECT_EQ(s.skill.text(), f.skill);
    EXPECT_EQ(s.ondrugs.text(), f.ondrugs);
    EXPECT_EQ(s.bkr.text(), f.bkr);
    // Points and value are fixed here instead of in Fields, since no event in the table may move
    // them.
    EXPECT_EQ(s.points.text(), "20");
    EXPECT_EQ(s.value.text(), "30");
}

// One event played once. An empty answer means the event shows a message; a set one means it asks
// a question and is given that reply, so an offer takes two rows, one accepted and one refused.
struct EventCase {
    int e;
    std::optional<bool> answer;  // the offers only
    const char* box;             // message or question, character for character
    Fields after;
    // Null means that no line may be added to the history.
    const char* history = nullptr;
};

// Covers draws 1 to 24, with 13, 14, 15 and 17 listed twice for their two answers. The amounts
// follow from wealth 345 and rate 20: a sponsor gives 345 + 20 = 365, a fine 345 - 20 = 325, costs
// 345 - 40 = 305. Accepting the drugs costs 220 and leaves 125, while the book-maker pays 220 and
// makes it 565. A refused offer leaves the fields as they were.
const std::vector<EventCase> kEvents = {
    {1,
     {},
     "Slazenger have given you 20 dollars if you use their bats",
     {.money = "365", .happy = "70"}},
    {2,
     {},
     "Your player has pulled a muscle",
     {.happy = "55", .fitness = "70"},
     "12: R.Halvern has pulled a muscle"},
    {3,
     {},
     "Reebok have given you 20 dollars if your player will use their shoes",
     {.money = "365", .happy = "70"}},
    {4, {}, "Your player had to pay an 20 dollar fine", {.money = "325", .happy = "55"}},
    {5,
     {},
     "Your player has to pay 20 dollars in new batting pads!",
     {.money = "325", .happy = "55"}},
    {6,
     {},
     "Mc'Donalds have payed you 20 if your player will display their logo on your shirt!",
     {.money = "365", .happy = "70", .pop = "60"}},
    {7,
     {},
     "Your player has injured his elbow!",
     {.happy = "55", .fitness = "70"},
     "12: R.Halvern has injured his elbow"},
    {8,
     {},
     "You have been payed 20 dollars for your player to be involved in a television commercial!",
     {.money = "365", .happy = "60", .pop = "60"}},
    {9,
     {},
     "Your player has to under-go a knee operation!",
     {.money = "325", .happy = "55"},
     "12: R.Halvern had a knee operation"},
    {10,
     {},
     "Mattel have paid you 20 to release a doll of your cricket player!",
     {.money = "365", .happy = "70", .pop = "60"}},
    {11,
     {},
     "Wrigley's have payed you 20 if your player will chew their chewing gum!",
     {.money = "365", .happy = "70", .pop = "60"}},
    {12,
     {},
     "Bad Boy have payed you 20 for your player to wear their sunglasses!",
     {.money = "365", .happy = "70", .pop = "60"}},
    {13,
     true,
     "You have been confronted by a 'Performance Enhancing' Drug Dealer asking you whether you "
     "would like to buy some drugs for 220 dollars!",
     {.money = "125", .happy = "70", .skill = "620", .ondrugs = "1"}},
    {13,
     false,
     "You have been confronted by a 'Performance Enhancing' Drug Dealer asking you whether you "
     "would like to buy some drugs for 220 dollars!",
     {}},
    {14,
     true,
     "You have been confronted by a 'Book-Maker' asking you whether your player will play poorly "
     "in next match for 220 dollars!",
     {.money = "565", .happy = "70", .bkr = "1"}},
    {14,
     false,
     "You have been confronted by a 'Book-Maker' asking you whether your player will play poorly "
     "in next match for 220 dollars!",
     {}},
    {15,
     true,
     "You have been confronted by a group of people asking whether your player can play in a "
     "Celebrity Cricket game for $30!",
     {.money = "375"}},
    {15,
     false,
     "You have been confronted by a group of people asking whether your player can play in a "
     "Celebrity Cricket game for $30!",
     {}},
    {16,
     {},
     "You have been payed 20 for your player to commentate a cricket match on T.V!",
     {.money = "365", .happy = "70", .pop = "60"}},
    {17,
     true,
     "You have been confronted by a man asking you if you wanted him to release T-Shirts, "
     "Calendars, and other merchandise with your players photo for 220",
     {.money = "125", .pop = "65"}},
    {17,
     false,
     "You have been confronted by a man asking you if you wanted him to release T-Shirts, "
     "Calendars, and other merchandise with your players photo for 220",
     {}},
    {18,
     {},
     "Your player has been fined 20 for striking an umpire!",
     {.money = "325", .pop = "47"}},
    {19,
     {},
     "Your player has to pay 40 dollars in costs for overseas trips!",
     {.money = "305", .happy = "55"}},
    {20,
     {},
     "Your player has to pay 40 dollars for transport to and from matches!",
     {.money = "305", .happy = "55"}},
    {21,
     {},
     "AquaSun have given you 20 dollars if you use their sunscreen!",
     {.money = "365", .happy = "70"}},
    {22,
     {},
     "Powerade have given you 20 dollars if you drink their drinks during the Drink Break!",
     {.money = "365", .happy = "70"}},
    {23,
     {},
     "Your player had to pay an 20 dollar fine for spitting at an umpire",
     {.money = "325", .happy = "55"}},
    {24,
     {},
     "Your player had to pay an 20 dollar fine for striking another player!",
     {.money = "325", .happy = "55"}},
};

// Compares the whole log, not just the first entry, so an extra box, a missing history line or a
// wrong order fails the row.
TEST(OffFieldEvents, EveryEventShowsItsTextAndChangesItsFields)
{
    for (const EventCase& c : kEvents) {
        SCOPED_TRACE("e = " + std::to_string(c.e) +
                     (c.answer ? (*c.answer ? " answered Yes" : " answered No") : ""));
        // A new game for each row keeps one event's money, marks and history out of the next.
        TestGame g;
        g.begin();
        smallSheet(g.sheet());
        // The count is taken before the event and compared as growth, so the test does not depend
        // on how many lines a new game already holds.
        const auto historyBefore = g.sheet().history().size();
        g.host.clear();
        if (c.answer) g.host.answers.push_back(*c.answer);
        g.game.chance().script(c.e);
        Tolerant tol;
        DayContext day = playedDay();

        offFieldEvent(g.game, tol, day);

        EXPECT_EQ(g.game.chance().scriptedLeft(), 0u);  // exactly one draw
        std::vector<Box> expected{{c.answer ? "question" : "message", c.box, "Willowtide",
                                   Icon::None, c.answer ? (*c.answer ? "yes" : "no") : ""}};
        // The history line is expected after the box, in that order.
        if (c.history) expected.push_back({"history", c.history});
        EXPECT_EQ(g.host.log, expected);
        expectFields(g.sheet(), c.after);
        EXPECT_EQ(g.sheet().history().size(), historyBefore + (c.history ? 1u : 0u));
        // Enter refuses the offers that can get the player sacked (the drug
        // dealer's, the book-maker's) and takes the others.
        if (c.answer) {
            const bool risky = c.e == 13 || c.e == 14;
            // Comparing the full list also proves that exactly one question was asked.
            EXPECT_EQ(g.host.defaults, std::vector<Default>{risky ? Default::No : Default::Yes});
        }
    }
}

// Sheets beside the small one: rounding of a fractional wealth, a rich
// player beyond the 16-bit range, the drug offer of the tables, garbage.
struct EdgeCase {
    // A row sets money, points and skill itself; the other fields stay as in smallSheet. The
    // expected skill defaults to the usual 420, so only the accepted drug offers need to state it.
    const char* name;
    int e;
    std::optional<bool> answer;
    const char* money;
    const char* points;
    const char* skill;
    const char* box;
    const char* moneyAfter;
    const char* skillAfter = "420";
};

TEST(OffFieldEvents, MoneyFromTheSnapshotAtItsEdges)
{
    // The rounding rows show that wealth and rate are made whole before they are added. With
    // wealth 345 and points 20.5 the message quotes 20.5, but the payment is 20 and the result
    // 365; rounding the sum 365.5 to even would give 366. Likewise 345.5 becomes 346 before a fine
    // of 20 leaves 326.
    const std::vector<EdgeCase> cases = {
        // The whole reading W rounds halves to even before the payment.
        {"fractional wealth, sponsor",
         1,
         {},
         "345.5",
         "20",
         "420",
         "Slazenger have given you 20 dollars if you use their bats",
         "366"},
        {"fractional wealth, fine",
         4,
         {},
         "345.5",
         "20",
         "420",
         "Your player had to pay an 20 dollar fine",
         "326"},
        {"fractional wealth, costs",
         19,
         {},
         "345.5",
         "20",
         "420",
         "Your player has to pay 40 dollars in costs for overseas trips!",
         "306"},
        {"fractional going rate in the message",
         1,
         {},
         "345",
         "20.5",
         "420",
         "Slazenger have given you 20.5 dollars if you use their bats",
         "365"},
        {"drug offer of the going rate 35", 13, true, "345", "35", "420",
         "You have been confronted by a 'Performance Enhancing' Drug Dealer asking you whether you "
         "would like to buy some drugs for 235 dollars!",
         "110", "620"},
        // A rich player: the 16-bit reading of W fails; the payment still
        // lands on the whole wealth, neither dropped nor invented.
        {"rich player, sponsor",
         1,
         {},
         "40000",
         "20",
         "420",
         "Slazenger have given you 20 dollars if you use their bats",
         "40020"},
        {"rich player, sum beyond 32767",
         3,
         {},
         "32760",
         "20",
         "420",
         "Reebok have given you 20 dollars if your player will use their shoes",
         "32780"},
        {"rich player, fine",
         24,
         {},
         "40000",
         "20",
         "420",
         "Your player had to pay an 20 dollar fine for striking another player!",
         "39980"},
        {"rich player, costs",
         20,
         {},
         "40000",
         "20",
         "420",
         "Your player has to pay 40 dollars for transport to and from matches!",
         "39960"},
        {"deep debt, fine",
         23,
         {},
         "-32760",
         "20",
         "420",
         "Your player had to pay an 20 dollar fine for spitting at an umpire",
         "-32780"},
        {"skill beyond 32767 takes drugs", 13, true, "345", "20", "40000",
         "You have been confronted by a 'Performance Enhancing' Drug Dealer asking you whether you "
         "would like to buy some drugs for 220 dollars!",
         "125", "40200"},
        // A wealth that is no number at all is read as 0, as the
        // error-tolerant style has it: the payment alone remains.
        {"unreadable wealth",
         1,
         {},
         "lots",
         "20",
         "420",
         "Slazenger have given you 20 dollars if you use their bats",
         "20"},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestGame g;
        g.begin();
        smallSheet(g.sheet());
        g.sheet().money = c.money;
        g.sheet().points = c.points;
        g.sheet().skill = c.skill;
        g.host.clear();
        if (c.answer) g.host.answers.push_back(*c.answer);
        g.game.chance().script(c.e);
        Tolerant tol;
        DayContext day = playedDay();

        offFieldEvent(g.game, tol, day);

        // Stops the test before log[0] is read from an empty log. Being an ASSERT, it also ends
        // the remaining rows.
        ASSERT_FALSE(g.host.log.empty());
        EXPECT_EQ(g.host.log[0].text, c.box);
        EXPECT_EQ(g.sheet().money.text(), c.moneyAfter);
        EXPECT_EQ(g.sheet().skill.text(), c.skillAfter);
    }
}

// Reads the snapshot without playing an event. The halves are chosen to expose the rounding:
// 420.5, 20.5 and 345.5 become different results depending on whether a figure is rounded before
// or after the sum.
TEST(OffFieldEvents, SnapshotTakesItsWidthsAndRounding)
{
    TestGame g;
    g.begin();
    PlayerSheet& s = g.sheet();
    s.happy = "60";
    s.pop = "50";
    s.skill = "420.5";
    s.points = "20.5";
    s.money = "345.5";
    DayContext day = playedDay();
    takeDaySnapshot(g.game, day);
    EXPECT_EQ(
        (std::vector<int>{day.happy, day.pop, day.happyPlus10, day.popPlus10, day.happyMinus5}),
        (std::vector<int>{60, 50, 70, 60, 55}));
    EXPECT_EQ(day.skillPlus200, 620);  // 620.5 to the even neighbour
    // 200 + 20.5 = 220.5, which goes to the even 220.
    EXPECT_EQ(day.offerPrice, 220);
    EXPECT_EQ(day.wealth, 346);
    // 20.5 goes down to the even 20, whereas the wealth of 345.5 above goes up to the even 346.
    EXPECT_EQ(day.rate, 20);
    EXPECT_EQ(day.wealthPlusRate, 366);
    // Whole wealth less whole rate, 346 - 20. Subtracting the unrounded fields would give 325.
    EXPECT_EQ(day.wealthMinusRate, 326);
    // Unlike the fine, the costs come off the unrounded wealth; starting from 346 and 40 would
    // give 306.
    EXPECT_EQ(day.wealthLessCosts, 305);  // 345.5 - 40.5

    // Beyond 16 bits the money is still taken whole: no money is dropped or
    // invented for a rich player.
    s.money = "40000";
    DayContext rich = playedDay();
    takeDaySnapshot(g.game, rich);
    EXPECT_EQ(rich.wealth, 40000);
    EXPECT_EQ(rich.wealthPlusRate, 40020);
    EXPECT_EQ(rich.wealthLessCosts, 39960);
}

// The table row for event 8 expects happiness 60 from a sheet that already holds 60, so it cannot
// tell a write from no write. Here the field is 100 by the time the box closes, and finding 60
// again proves that the event writes the figure it read before showing the box.
TEST(OffFieldEvents, EightWritesTheSnapshotHappinessBack)
{
    HookGame g;
    smallSheet(g.game.sheet());
    // Moved while the box is open (no rule does that now; the event does
    // not count on it).
    g.duringBoxes([](Game& game) { game.sheet().happy = "100"; });
    g.game.chance().script(8);
    Tolerant tol;
    DayContext day = playedDay();
    offFieldEvent(g.game, tol, day);
    EXPECT_EQ(g.game.sheet().happy.text(), "60");
    EXPECT_EQ(g.game.sheet().pop.text(), "60");
    EXPECT_EQ(g.game.sheet().money.text(), "365");
}

// Two readings of the value are kept apart: the question quotes the field as it stands when the
// text is built, while the payment uses the day's startValue. In the second case the box says $45,
// yet the money goes from 345 to 345 + 30 = 375.
TEST(OffFieldEvents, CelebrityGamePaysTheStartValue)
{
    struct Case {
        const char* name;
        const char* valueAtEvent;  // the field when the question is built
        const char* box;
    };
    const std::vector<Case> cases = {
        {"value changed while the question is open", "30",
         "You have been confronted by a group of people asking whether your player can play in a "
         "Celebrity Cricket game for $30!"},
        {"value changed since the start of the press", "45",
         "You have been confronted by a group of people asking whether your player can play in a "
         "Celebrity Cricket game for $45!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HookGame g;
        smallSheet(g.game.sheet());
        g.game.sheet().value = c.valueAtEvent;
        g.host.clear();
        g.host.answers.push_back(true);
        // Raises the value while the question is open; paying from the field after the answer
        // would give 345 + 999 = 1344 instead of 375.
        g.duringBoxes([](Game& game) { game.sheet().value = "999"; });
        g.game.chance().script(15);
        Tolerant tol;
        DayContext day = playedDay();  // the press read 30 at its start
        offFieldEvent(g.game, tol, day);
        ASSERT_EQ(g.host.log.size(), 1u);
        EXPECT_EQ(g.host.log[0].text, c.box);
        EXPECT_EQ(g.game.sheet().money.text(), "375");
    }
}

// Without an innings the event must not even take its draw. The queued 1 has to remain, since a
// draw used up here would shift the ones that follow in the same press, where a broken-bat day
// goes from the not-out straight to the accident.
TEST(OffFieldEvents, NoEventWithoutAnInnings)
{
    TestGame g;
    g.begin();
    smallSheet(g.sheet());
    g.host.clear();
    g.game.chance().script(1);
    Tolerant tol;
    DayContext day;  // the bat check failed
    offFieldEvent(g.game, tol, day);
    EXPECT_EQ(g.game.chance().scriptedLeft(), 1u);
    EXPECT_TRUE(g.host.log.empty());
    EXPECT_EQ(g.sheet().money.text(), "345");
}

}  // namespace
}  // namespace wt

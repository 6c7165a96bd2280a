#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "career/Career.h"
#include "career/MainScreen.h"
#include "rules/StandingRules.h"
#include "support/TestGame.h"

namespace wt {
namespace {

using test::Box;
using test::RecordingHost;
using test::TestGame;

using Fields = std::vector<std::pair<const char*, const char*>>;

void set(PlayerSheet& s, const Fields& fields)
{
    for (auto [name, text] : fields) *s.find(name) = text;
}

void expectFields(const PlayerSheet& s, const Fields& fields)
{
    for (auto [name, text] : fields) EXPECT_EQ(s.find(name)->text(), text) << name;
}

std::size_t count(const RecordingHost& host, const char* kind)
{
    return static_cast<std::size_t>(std::count_if(host.log.begin(), host.log.end(),
                                                  [&](const Box& b) { return b.kind == kind; }));
}

// A career begun, the given fields written, the log emptied: the rule under
// test then sees exactly this sheet on its next tick.
void prepare(TestGame& t, const Fields& fields)
{
    t.begin();
    set(t.sheet(), fields);
    t.host.clear();
}

// ---- Bounds ----------------------------------------------------------------

// The main screen's timer as the standing rules declare it.
TimerDef timerDef(TimerId id)
{
    for (const TimerDef& t : mainScreenTimers())
        if (t.id == id) return t;
    throw std::logic_error("no such timer");
}

TEST(Bounds, PopularityAndHappinessAreKeptWithinFiveAndAHundred)
{
    struct Row {
        Fields before;
        Fields after;
    };
    const Row rows[] = {
        {{{"pop", "100"}, {"happy", "100"}}, {{"pop", "100"}, {"happy", "100"}}},
        {{{"pop", "0"}, {"happy", "50"}}, {{"pop", "5"}, {"happy", "50"}, {"skill", "150"}}},
        {{{"pop", "-3"}}, {{"pop", "5"}}},
        {{{"pop", "0.4"}}, {{"pop", "5"}}},  // rounds to 0
        {{{"pop", "1"}, {"happy", "99"}}, {{"pop", "1"}, {"happy", "99"}, {"skill", "150"}}},
        {{{"pop", "101"}, {"happy", "250"}}, {{"pop", "100"}, {"happy", "100"}, {"skill", "150"}}},
        {{{"happy", "0"}}, {{"happy", "5"}, {"skill", "130"}}},
        {{{"happy", "-40"}, {"skill", "12.5"}}, {{"happy", "5"}, {"skill", "-7.5"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.before.front().first + std::string(" ") + row.before.front().second);
        TestGame t;
        prepare(t, {{"pop", "50"}, {"happy", "50"}, {"skill", "150"}});
        set(t.sheet(), row.before);
        // Happiness goes straight back to 5, so one fall costs 20 skill once.
        for (int i = 0; i < 3; ++i) t.game.tick(TimerId::Bounds);
        expectFields(t.sheet(), row.after);
        EXPECT_TRUE(t.host.log.empty());
    }
}

TEST(Bounds, ANewCareersPopularityOf120ShowsAHundredAfterTheFirstTick)
{
    TestGame t;
    for (int r : {3, 150, 100, 60, 2}) t.game.chance().script(r);
    t.begin();
    ASSERT_EQ(t.sheet().pop.text(), "120");
    t.game.advanceTo(t.game.now() + 1);
    EXPECT_EQ(t.sheet().pop.text(), "100");
    EXPECT_EQ(t.sheet().happy.text(), "80");
}

// ---- Bankruptcy -------------------------------------------------------------

const std::vector<Box> kBankruptcy = {
    {"message", "YOU ARE BANKRUPT!!!", "BAD LUCK", Icon::Error, ""},
    {"hide", "Form1"},
    {"enabled", "Form1.averagee", "", Icon::None, "false"},
    {"enabled", "Form1.Command3", "", Icon::None, "false"},
    {"message", "You have to exit out of internet explorer and re-enter willowtide!", "Willowtide",
     Icon::None, ""},
};

TEST(Bankruptcy, NoWealthEndsTheCareerInOrderAndOnce)
{
    struct Row {
        const char* money;
        bool bankrupt;
    };
    const Row rows[] = {{"0", true},    {"-40", true},    {"-0.5", true},  {"0.5", false},
                        {"350", false}, {"1E-30", false}, {"-32769", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.money);
        TestGame t;
        prepare(t, {{"money", row.money}});
        for (int i = 0; i < 3; ++i) t.game.tick(TimerId::Bankruptcy);
        if (row.bankrupt) {
            EXPECT_EQ(t.host.log, kBankruptcy);
            EXPECT_FALSE(t.game.timerEnabled(TimerId::Bankruptcy));
            EXPECT_FALSE(t.game.commandEnabled("Form1.Command3"));
            EXPECT_FALSE(t.game.shown(FormId::MainScreen));
            EXPECT_EQ(careerEnding(t.game), Ending::Bankruptcy);
            // The rest of the main screen's rules go on over the hidden sheet.
            EXPECT_TRUE(t.game.timerEnabled(TimerId::Bounds));
            EXPECT_TRUE(t.game.timerEnabled(TimerId::ValueAndHonours));
        } else {
            EXPECT_TRUE(t.host.log.empty());
            EXPECT_TRUE(t.game.timerEnabled(TimerId::Bankruptcy));
            EXPECT_TRUE(t.game.commandEnabled("Form1.Command3"));
            EXPECT_EQ(careerEnding(t.game), std::nullopt);
        }
    }
}

// A game whose message boxes pass ticks on while they are open, as a host's
// event loop may deliver them (the game holds them: no rule runs while a box
// is open). Boxes opened inside boxes stop passing ticks on after a few
// levels, so a rule that did run inside itself would show up as extra boxes
// rather than a stack overflow.
struct TickingGame {
    TestGame t;
    RecordingHost& host = t.host;
    Game& game = t.game;
    std::function<void()> whileOpen;
    int open = 0;
    TickingGame()
    {
        host.whileMessage = [this](Game&) {
            if (!whileOpen || open >= 3) return;
            ++open;
            whileOpen();
            --open;
        };
        game.click("UserControl1.Command4");
    }
};

// Without the guard, the first box would run the rule again inside itself,
// and again inside that: the career would end over and over.
TEST(Reentry, BankruptcyIsNotRunAgainWhileItsOwnBoxIsOpen)
{
    TickingGame t;
    t.game.sheet().money = "-1";
    t.host.clear();
    std::vector<bool> runningWhileOpen;
    t.whileOpen = [&] {
        runningWhileOpen.push_back(t.game.timerEnabled(TimerId::Bankruptcy));
        t.game.tick(TimerId::Bankruptcy);
    };
    t.game.tick(TimerId::Bankruptcy);
    EXPECT_EQ(t.host.log, kBankruptcy);
    // The first box comes while the timer still runs, the second after it stopped.
    EXPECT_EQ(runningWhileOpen, (std::vector<bool>{true, false}));
}

TEST(Reentry, CaptaincyIsAwardedOnceWhileItsBoxIsOpen)
{
    TickingGame t;
    set(t.game.sheet(), {{"pop", "50"}, {"happy", "60"}, {"skill", "1700"}, {"fitness", "100"}});
    t.host.clear();
    std::string stageWhileOpen;
    t.whileOpen = [&] {
        stageWhileOpen = t.game.sheet().myskilll.text();
        t.game.tick(TimerId::ValueAndHonours);
    };
    t.game.tick(TimerId::ValueAndHonours);
    EXPECT_EQ(stageWhileOpen, "0");  // the box comes before the stage moves
    EXPECT_EQ(t.host.messages(),
              std::vector<std::string>{"Your player has been promoted to Captain of the team!"});
    expectFields(t.game.sheet(), {{"pop", "70"}, {"happy", "80"}, {"myskilll", "4"}});
    EXPECT_EQ(t.game.sheet().history(),
              std::vector<std::string>{"R.Halvern has been promoted to captain"});
}

// Our choice: no other rule runs while a box is open; the person reads the
// bankruptcy first, then the bounds rule has its turn.
TEST(Reentry, OtherRulesWaitUntilTheBoxIsAnswered)
{
    TickingGame t;
    set(t.game.sheet(), {{"money", "0"}, {"pop", "150"}});
    std::vector<std::string> popWhileOpen;
    t.whileOpen = [&] {
        t.game.tick(TimerId::Bounds);
        popWhileOpen.push_back(t.game.sheet().pop.text());
    };
    t.game.tick(TimerId::Bankruptcy);
    EXPECT_EQ(popWhileOpen, (std::vector<std::string>{"150", "150"}));
    t.game.tick(TimerId::Bounds);
    EXPECT_EQ(t.game.sheet().pop.text(), "100");
}

// ---- Scandals ---------------------------------------------------------------

TEST(Scandals, BothDrawsOnEveryTickAndEachFlagMeetsItsOwnDraw)
{
    const std::string fixing = "Your player has been found guilty of match fixing!!";
    const std::string drugs = "Your player has been found guilty of taking drugs!";
    const std::string sacked = "You have been sacked!";
    struct Row {
        const char* bkr;
        const char* ondrugs;
        int d1, d2;
        std::vector<std::string> messages;
    };
    const Row rows[] = {
        {"1", "", 23, 1, {fixing, sacked}},
        {"1", "", 34, 23, {}},
        {"", "", 23, 34, {}},
        {"", "1", 1, 34, {drugs, sacked}},
        {"", "1", 34, 1, {}},
        {"1", "1", 23, 34, {fixing, sacked, drugs, sacked}},
        {"1", "1", 23, 2, {fixing, sacked}},
        {"1", "1", 2, 34, {drugs, sacked}},
        {"1.0", "01", 23, 34, {}},  // the flags are compared as text
        {"1", "1", 350, 350, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.bkr) + "/" + row.ondrugs + " " + std::to_string(row.d1) + " " +
                     std::to_string(row.d2));
        TestGame t;
        prepare(t, {{"bkr", row.bkr}, {"ondrugs", row.ondrugs}, {"money", "5000"}});
        t.game.chance().script(row.d1);
        t.game.chance().script(row.d2);
        t.game.tick(TimerId::Scandal);
        EXPECT_EQ(t.game.chance().scriptedLeft(), 0u);
        EXPECT_EQ(t.host.messages(), row.messages);
        const bool sackedHim = !row.messages.empty();
        EXPECT_EQ(t.sheet().money.text(), sackedHim ? "0" : "5000");
        EXPECT_EQ(t.game.timerEnabled(TimerId::Scandal), !sackedHim);
        EXPECT_EQ(count(t.host, "enabled"), sackedHim ? 1u : 0u);
    }
}

// The sacking ends the career for its finding; the bankruptcy that follows
// changes nothing of that.
TEST(Scandals, ASackingIsFollowedByBankruptcyOnTheNextTick)
{
    struct Case {
        const char* flag;
        int matchFixingDraw, drugsDraw;
        Ending why;
    };
    for (const Case& c :
         {Case{"bkr", 23, 1, Ending::MatchFixing}, Case{"ondrugs", 1, 34, Ending::Drugs}}) {
        SCOPED_TRACE(c.flag);
        TestGame t;
        prepare(t, {{c.flag, "1"}, {"money", "5000"}, {"matches", "17"}});
        t.game.chance().script(c.matchFixingDraw);
        t.game.chance().script(c.drugsDraw);
        t.game.tick(TimerId::Scandal);
        EXPECT_EQ(careerEnding(t.game), c.why);  // the sacking ends it
        t.host.clear();
        t.game.tick(TimerId::Scandal);  // stopped: no draws, nothing
        t.game.tick(TimerId::Bankruptcy);
        EXPECT_EQ(t.host.log, kBankruptcy);
        EXPECT_EQ(careerEnding(t.game), c.why);
        EXPECT_EQ(mainScreenOf(t.game).end, (EndOfCareer{c.why, 17}));
    }
}

// ---- Value and honours --------------------------------------------------------

// A sheet far from every honour, so that only the value moves.
const Fields kOrdinary = {{"pop", "50"},    {"happy", "50"}, {"average", "0"},   {"matches", "0"},
                          {"skill", "100"}, {"runs", "0"},   {"fitness", "100"}, {"myskilll", "0"},
                          {"well", "0"},    {"value", "7"}};

TEST(Value, FollowsTheFormulaWithAFloorOfTwenty)
{
    struct Row {
        Fields sheet;
        const char* value;
    };
    const Row rows[] = {
        {{{"average", "0"}}, "20"},  // 0
        {{{"pop", "40"}}, "20"},     // -10
        {{{"average", "5"}}, "5"},
        {{{"average", "19"}}, "19"},
        {{{"pop", "100"}, {"happy", "100"}, {"average", "30"}, {"matches", "10"}}, "120"},
        {{{"matches", "12.5"}, {"average", "40"}}, "28"},  // halves to even
        {{{"pop", "32767"}, {"happy", "1"}}, "7"},         // past 16 bits: the rule stops there
        {{{"matches", "abc"}}, "7"},                       // unreadable: likewise
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sheet.front().first + std::string(" ") + row.sheet.front().second);
        TestGame t;
        prepare(t, kOrdinary);
        set(t.sheet(), row.sheet);
        t.game.tick(TimerId::ValueAndHonours);
        EXPECT_EQ(t.sheet().value.text(), row.value);
        EXPECT_TRUE(t.host.log.empty());
    }
}

TEST(Honours, CaptaincyAndWorldElevenRaiseStandingOnceAndMoveOnlyForward)
{
    const std::string captain = "Your player has been promoted to Captain of the team!";
    const std::string world = "Your player has been selected in the World 11 Team!";
    const std::string captainLine = "R.Halvern has been promoted to captain";
    const std::string worldLine = "R.Halvern has been selected in the World 11";
    struct Row {
        const char* myskilll;
        const char* skill;
        std::vector<std::string> messages;
        std::vector<std::string> history;
        const char* stage;
        const char* pop;
    };
    const Row rows[] = {
        {"0", "2500", {captain, world}, {captainLine, worldLine}, "9", "70"},
        {"0", "1600", {captain}, {captainLine}, "4", "70"},
        {"0", "1599.9", {}, {}, "0", "50"},
        {"4", "2200", {world}, {worldLine}, "9", "70"},
        {"4", "2199", {}, {}, "4", "50"},
        {"9", "9000", {}, {}, "9", "50"},
        {"", "9000", {}, {}, "", "50"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.myskilll) + " " + row.skill);
        TestGame t;
        prepare(t, kOrdinary);
        set(t.sheet(), {{"myskilll", row.myskilll}, {"skill", row.skill}, {"happy", "60"}});
        t.game.tick(TimerId::ValueAndHonours);
        EXPECT_EQ(t.host.messages(), row.messages);
        EXPECT_EQ(t.sheet().history(), row.history);
        EXPECT_EQ(t.sheet().myskilll.text(), row.stage);
        EXPECT_EQ(t.sheet().pop.text(), row.pop);
        EXPECT_EQ(t.sheet().happy.text(), row.messages.empty() ? "60" : "80");
        // The next tick finds the stage moved and awards nothing again.
        t.host.clear();
        t.game.tick(TimerId::ValueAndHonours);
        EXPECT_TRUE(t.host.log.empty());
    }
}

TEST(Milestones, EachStagePassedInTheSameTickWithItsMessageAndLine)
{
    struct Row {
        const char* runs;
        const char* well;
        std::vector<int> figures;
        const char* after;
    };
    const Row rows[] = {
        {"12000", "0", {1000, 5000, 10000}, "3"},
        {"5000", "0", {1000, 5000}, "2"},
        {"999.9", "0", {}, "0"},
        {"1000", "0", {1000}, "1"},
        {"5000", "1", {5000}, "2"},
        {"9999", "2", {}, "2"},
        {"40000", "3", {}, "3"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.runs) + " " + row.well);
        TestGame t;
        prepare(t, kOrdinary);
        set(t.sheet(), {{"runs", row.runs}, {"well", row.well}, {"namess", "J.Okafor"}});
        t.game.tick(TimerId::ValueAndHonours);
        std::vector<std::string> messages, lines;
        for (int f : row.figures) {
            messages.push_back("That is J.Okafor's " + std::to_string(f) + " runs!");
            lines.push_back("J.Okafor get his " + std::to_string(f) + "th run");
        }
        EXPECT_EQ(t.host.messages(), messages);
        EXPECT_EQ(t.sheet().history(), lines);
        EXPECT_EQ(t.sheet().well.text(), row.after);
    }
}

TEST(FitnessWarning, FiveBeepsAtTwentyOrLessEverySecond)
{
    struct Row {
        const char* fitness;
        std::size_t beeps;
    };
    for (Row row : {Row{"20", 5}, Row{"21", 0}, Row{"20.5", 0}, Row{"-3", 5}}) {
        SCOPED_TRACE(row.fitness);
        TestGame t;
        prepare(t, kOrdinary);
        t.sheet().fitness = row.fitness;
        t.game.advanceTo(t.game.now() + 2000);  // two ticks of the value rule
        EXPECT_EQ(count(t.host, "beep"), 2 * row.beeps);
    }
}

// ---- Strike rate ----------------------------------------------------------------

TEST(StrikeRate, RunsPerHundredBallsHalvesToEven)
{
    struct Row {
        const char* runs;
        const char* balls;
        const char* sr;
    };
    const Row rows[] =
        {
            {"250", "300", "83"},      {"1", "8", "12"},
            {"3", "8", "38"},          {"0", "10", "0"},
            {"12", "0", "47"},        // no balls yet: the rate keeps its text
            {"12", "-2", "47"},       // fewer than none: likewise
            {"32767", "1", "32767"},  // past 16 bits: the end of the range
            {"-32768", "1", "-32768"}, {"32767", "400", "8192"},
            {"abc", "8", "47"},       // unreadable: the rule stops, nothing written
            {"40000", "8", "32767"},  // a long career past 16 bits of runs still has a rate
            {"40000", "50000", "80"},
        };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.runs) + "/" + row.balls);
        TestGame t;
        prepare(t, {{"runs", row.runs}, {"balls", row.balls}, {"sr", "47"}});
        t.game.setTimerEnabled(TimerId::StrikeRate, true);
        t.game.tick(TimerId::StrikeRate);
        EXPECT_EQ(t.sheet().sr.text(), row.sr);
    }
}

// ---- What every rule promises the idle desktop ------------------------------------

// Timer1, averagee and Timer6 are marked reactive: the desktop lets them sleep
// until the sheet changes. That is only true if ticking one of them again on
// an unchanged sheet does nothing at all.
TEST(Reactive, ASecondTickOnAnUnchangedSheetDoesNothing)
{
    const Fields sheets[] = {
        {{"happy", "0"}, {"skill", "150"}},
        {{"happy", "-3"}, {"skill", "abc"}},
        {{"pop", "250"}, {"happy", "100.2"}},
        {{"pop", "abc"}},
        {{"money", "-5"}},
        {{"money", "0.5"}},
        {{"money", ""}},
        {{"runs", "3"}, {"balls", "8"}},
        {{"runs", "3"}, {"balls", "0"}},
        {{"runs", "32767"}, {"balls", "1"}},
        {{"runs", "3"}, {"balls", "x"}},
    };
    for (TimerId id : {TimerId::Bounds, TimerId::Bankruptcy, TimerId::StrikeRate}) {
        ASSERT_TRUE(timerDef(id).reactive);
        for (const Fields& fields : sheets) {
            SCOPED_TRACE(std::string(timerDef(id).name) + " " + fields.front().first + " " +
                         fields.front().second);
            TestGame t;
            prepare(t, fields);
            t.game.setTimerEnabled(id, true);
            t.game.tick(id);
            const auto changes = t.game.changes();
            const auto boxes = t.host.log.size();
            t.game.tick(id);
            EXPECT_EQ(t.game.changes(), changes);
            EXPECT_EQ(t.host.log.size(), boxes);
        }
    }
    EXPECT_FALSE(timerDef(TimerId::Scandal).reactive);          // draws on every tick
    EXPECT_FALSE(timerDef(TimerId::ValueAndHonours).reactive);  // beeps on every tick
}

}  // namespace
}  // namespace wt

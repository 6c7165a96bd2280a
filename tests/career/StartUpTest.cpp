/*
 * Drives the game through a recording host: a test begins a career, presses controls by name, then
 * reads the sheet's fields, the timers, the open screens and the host's log of boxes. Chance comes
 * either from a scripted queue or from a seed, so results repeat. Scripted draws and the host's
 * answers must be queued before the call that uses them, because boxes are answered while that
 * call is still running. Tests build their own TestGame, so fields, clock and log never pass from
 * one test to the next.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "career/Career.h"
#include "career/MainScreen.h"
#include "career/StartPanel.h"
#include "records/RecordsScreen.h"
#include "support/RecordBookFile.h"
#include "support/TestGame.h"

namespace wt {
namespace {

using test::TestGame;

// RECORDS shows the book only when its file can be read: give it one.
void giveRecordBook(TestGame& t)
{
    // The helper returns the path it wrote, and that path goes straight to the game, so this must
    // run before RECORDS is pressed.
    t.app.records().setBookPath(test::writeDefaultBook(::testing::TempDir() + "startup_wlt.wlt"));
}

// The draws are used in the order aggresion, skill, pop, happy, age. The last three are added to
// 20: 80 gives pop 100, 60 gives happy 80, and 2 gives age 22.
TEST(NewCareer, ScriptedDrawsLandInTheirFieldsAndEverythingElseKeepsItsDefault)
{
    TestGame t;
    for (int r : {3, 150, 80, 60, 2}) t.game.chance().script(r);
    t.begin();
    const PlayerSheet& s = t.sheet();
    // Fields are compared as text, so empty and "0" are different defaults: noto must be empty
    // while runs must be "0".
    const std::pair<const char*, const char*> want[] = {
        {"aggresion", "3"},      {"skill", "150"},   {"pop", "100"},
        {"happy", "80"},         {"age", "22"},      {"money", "350"},
        {"namess", "R.Halvern"}, {"Text1", "5"},     {"points", "20"},
        {"balls", "0"},          {"sr", "0"},        {"no", "0"},
        {"value", "0"},          {"matches", "0"},   {"highest", "0"},
        {"average", "0"},        {"hundreds", "0"},  {"fifties", "0"},
        {"runs", "0"},           {"fitness", "100"}, {"bat", "100"},
        {"score", "0"},          {"bffd", "0"},      {"noto", ""},
        {"sruns", "0"},          {"selected", "0"},  {"myskilll", "0"},
        {"well", "0"},           {"ondrugs", ""},    {"bkr", ""},
        {"graph", "0"},          {"chart10", "0"},   {"equation", "0"},
        {"thing", ""},           {"scoree", ""},     {"win", ""},
    };
    for (auto [name, text] : want) EXPECT_EQ(s.find(name)->text(), text) << name;
    EXPECT_TRUE(s.history().empty());
    EXPECT_EQ(t.game.chance().scriptedLeft(), 0u);  // exactly five draws

    // Four rules run from the first showing. StrikeRate and GoalCheck must start off, which is why
    // the scenario ending further down switches GoalCheck on itself.
    EXPECT_TRUE(t.game.timerEnabled(TimerId::Bounds));
    EXPECT_TRUE(t.game.timerEnabled(TimerId::Bankruptcy));
    EXPECT_TRUE(t.game.timerEnabled(TimerId::Scandal));
    EXPECT_TRUE(t.game.timerEnabled(TimerId::ValueAndHonours));
    EXPECT_FALSE(t.game.timerEnabled(TimerId::StrikeRate));
    EXPECT_FALSE(t.game.timerEnabled(TimerId::GoalCheck));
}

TEST(NewCareer, DrawsStayInTheirRanges)
{
    // The ranges follow from a draw plus a base: age is 20 plus 1 to 4, pop and happy are 20 plus
    // 1 to 100. ASSERT stops at the first seed out of range and prints it, so that career can be
    // started again.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        TestGame t(seed);
        t.begin();
        const PlayerSheet& s = t.sheet();
        int aggr = std::stoi(s.aggresion.text()), skill = std::stoi(s.skill.text());
        int age = std::stoi(s.age.text()), pop = std::stoi(s.pop.text()),
            happy = std::stoi(s.happy.text());
        ASSERT_TRUE(aggr >= 1 && aggr <= 5) << seed;
        ASSERT_TRUE(skill >= 1 && skill <= 200) << seed;
        ASSERT_TRUE(age >= 21 && age <= 24) << seed;
        ASSERT_TRUE(pop >= 21 && pop <= 120) << seed;
        ASSERT_TRUE(happy >= 21 && happy <= 120) << seed;
    }
}

TEST(Begin, SecondBeginShowsTheSamePlayerUnchanged)
{
    TestGame t;
    t.begin();
    // The name differs from the default R.Halvern, so a second begin that reset the sheet would be
    // noticed.
    t.sheet().namess = "J.Okafor";
    const std::string skill = t.sheet().skill.text();
    t.game.hide(FormId::MainScreen);  // as RETIRE leaves it
    EXPECT_EQ(t.game.activeForm(), FormId::StartPanel);
    // Clearing the log here lets the last check demand that the second begin brings one showing
    // and no other box.
    t.host.clear();
    t.begin();
    EXPECT_EQ(t.sheet().namess.text(), "J.Okafor");
    EXPECT_EQ(t.sheet().skill.text(), skill);
    EXPECT_EQ(t.host.log, (std::vector<test::Box>{{"show", "Form1"}}));
}

// Each command, top to bottom, does what its caption says: the first thing
// the player meets on pressing it. A command bound to the wrong handler, or
// stacked in the wrong place, shows here.
TEST(MainScreen, EachCommandDoesWhatItsCaptionSays)
{
    struct Row {
        const char* caption;
        const char* tooltip;
        test::Box first;  // the first box or screen the press brings
    };
    // Rows pair with MainScreen::commands() by position, so their order matters. The kind "money"
    // is no host box: it marks PHYSIO, which opens nothing and is checked by the money left, 350
    // less 100.
    const Row rows[] = {
        {"NEXT MATCH",
         "Next Match!",
         {"message", "R.Halvern scored 1 in this match", "Willowtide"}},
        {"TRAINING",
         "Train your player!",
         {"input",
          "Enter the amount you want to spend on your players training! You have $350 in the bank.",
          "Player Training", Icon::None, "<cancel>"}},
        {"PHYSIO", "Send him to physio!", {"money", "250"}},
        {"BAT",
         "Buy a new bat!",
         {"input", "Enter the amount of money you want to spend on your players bat! You have $350",
          "Buy Bat", Icon::None, "<cancel>"}},
        {"RECORDS", "View the Record Book!", {"show", "Form2"}},
        {"SCENARIO",
         "Play a Scenario!",
         {"open", "*.SCR", "Load WLT Scenario", Icon::None, "<cancel>"}},
        {"SAVE", "Save Player!", {"save", "*.wlt", "WILLOWTIDE SAVE", Icon::None, "<cancel>"}},
        {"OPEN", "Load Player!", {"open", "*.wlt", "WILLOWTIDE OPEN", Icon::None, "<cancel>"}},
        {"RETIRE",
         "Quit game! Must refresh Internet Explorer to play again!",
         {"question", "Are you sure you want to retire?", "Willowtide", Icon::None, "no"}},
        {"INTERNET", "Join Mailing List", {"show", "Form3"}},
    };
    // This must stop the test on a mismatch, since the loop indexes both tables with the same i.
    ASSERT_EQ(MainScreen::commands().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.caption);
        // A new game for each row keeps money spent or a match played by one command from changing
        // what the next one shows.
        TestGame t;
        t.begin();
        giveRecordBook(t);
        t.sheet().money = "350";
        t.host.clear();
        const std::string control = std::string("Form1.") + MainScreen::commands()[i].name;
        const Element* e = t.game.find(control);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->caption, row.caption);
        EXPECT_EQ(e->tooltip, row.tooltip);
        EXPECT_TRUE(e->command->enabled);
        // These are queued after begin, which would otherwise use up the first five for the new
        // player.
        for (int r : {20, 1, 13, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}) t.game.chance().script(r);
        // The host refuses questions and cancels inputs and file dialogs, which is where "no" and
        // "<cancel>" in the rows come from.
        t.host.answers = {false, false};
        t.host.inputs = {std::nullopt};
        t.host.files = {std::nullopt};
        // begin drew the skill at random, so it is set to a known value before the press.
        t.sheet().skill = "10";
        ASSERT_EQ(t.game.click(control), Game::Outcome::Done);
        if (row.first.kind == "money") {
            EXPECT_TRUE(t.host.log.empty());
            EXPECT_EQ(t.sheet().money.text(), row.first.text);
            EXPECT_EQ(t.sheet().fitness.text(), "100");
        } else {
            // Just the first box is compared; a command may bring more after it.
            ASSERT_FALSE(t.host.log.empty());
            EXPECT_EQ(t.host.log.front(), row.first);
        }
    }
    // No begin is needed: an installed screen has its caption before it is created.
    TestGame t;
    EXPECT_EQ(t.game.screen(FormId::MainScreen).caption(),
              "Willowtide V2.60  ----  Internet Version");
}

TEST(MainScreen, RecordsAndInternetOpenTheirScreensModally)
{
    TestGame t;
    t.begin();
    giveRecordBook(t);
    std::vector<FormId> seen;
    // This runs inside click, while the screen is up, so it can see which form is in front. After
    // both presses the main screen must be in front again.
    t.host.whileShown = [&](Game& g, FormId f) {
        seen.push_back(f);
        EXPECT_EQ(g.activeForm(), f);
        g.hide(f);
    };
    EXPECT_EQ(t.game.click("Command8"), Game::Outcome::Done);
    EXPECT_EQ(t.game.click("Form1.Command10"), Game::Outcome::Done);
    EXPECT_EQ(seen, (std::vector<FormId>{FormId::RecordBook, FormId::MailingList}));
    EXPECT_EQ(t.game.screen(FormId::RecordBook).caption(), "Willowtide RECORDS");
    EXPECT_EQ(t.game.screen(FormId::MailingList).caption(), "Willowtide -- Mailing List");
    EXPECT_EQ(t.game.activeForm(), FormId::MainScreen);
}

TEST(MainScreen, OnlyTheScreenInFrontCanBeClickedAndDisabledCommandsDoNothing)
{
    TestGame t;
    EXPECT_EQ(t.game.click("Command3"), Game::Outcome::Unreachable);  // not created yet
    t.begin();
    // The main screen now stands in front of the start panel, so the panel's controls are out of
    // reach; a name missing from the front screen is Unknown instead.
    EXPECT_EQ(t.game.click("UserControl1.Command4"), Game::Outcome::Unreachable);
    EXPECT_EQ(t.game.click("Form1.Nothing"), Game::Outcome::Unknown);
    t.game.setEnabled(MainScreen::kScenario, false);
    EXPECT_EQ(t.game.click("Command9"), Game::Outcome::Disabled);
    EXPECT_EQ(t.host.log.back(), (test::Box{"enabled", "Form1.Command9", "", Icon::None, "false"}));
}

TEST(MainScreen, SalaryBoxHoldsAtMostFiveCharacters)
{
    TestGame t;
    t.begin();
    // Text that is too long is cut, not refused, so the outcome is still Done.
    EXPECT_EQ(t.game.setText("Text1", "1234567"), Game::Outcome::Done);
    EXPECT_EQ(t.sheet().Text1.text(), "12345");
    // The limit counts characters, not bytes: 12 bytes go in and 10 stay. A cut at five bytes
    // would split the third character.
    t.game.setText("Text1",
                   "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");  // six two-byte characters
    EXPECT_EQ(t.sheet().Text1.text(), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    EXPECT_EQ(t.game.setText("Form1.Command3", "x"), Game::Outcome::NotText);
}

TEST(MainScreen, ClosingTheMainScreenOnlyHidesIt)
{
    TestGame t;
    t.begin();
    t.sheet().runs = "77";
    // Closing the main screen keeps it created, so the 77 runs are still there at the next begin.
    // Other screens are discarded when closed, as the next test shows.
    t.game.close(FormId::MainScreen);
    EXPECT_FALSE(t.game.shown(FormId::MainScreen));
    EXPECT_TRUE(t.game.created(FormId::MainScreen));
    t.begin();
    EXPECT_EQ(t.sheet().runs.text(), "77");
}

TEST(Screens, ClosedScreenIsCreatedAfreshAtItsNextShowing)
{
    TestGame t;
    t.begin();
    giveRecordBook(t);
    // close discards the record book and stops its timer, while the hide used for the second press
    // leaves the screen created and its timer running.
    t.host.whileShown = [](Game& g, FormId f) { g.close(f); };
    t.game.click("Command8");
    EXPECT_FALSE(t.game.created(FormId::RecordBook));
    EXPECT_FALSE(t.game.timerEnabled(TimerId::RecordBookWrite));
    t.host.whileShown = [](Game& g, FormId f) { g.hide(f); };
    t.game.click("Command8");
    EXPECT_TRUE(t.game.created(FormId::RecordBook));
    EXPECT_TRUE(t.game.timerEnabled(TimerId::RecordBookWrite));
}

// Plays `days` match days a second and a half apart, refusing every offer.
void play(TestGame& t, int days)
{
    // assign replaces the queue, so an unused Yes from an earlier step cannot accept an offer.
    t.host.answers.assign(100, false);
    for (int d = 0; d < days; ++d) {
        t.game.click("Form1.Command3");
        // Moving the clock lets the timers tick between matches.
        t.game.advanceTo(t.game.now() + 1500);
    }
}

TEST(NewCareer, EveryEndingOffersItAndItStartsAFreshCareerInTheSameProgram)
{
    const struct {
        const char* what;
        void (*end)(TestGame&);
    } endings[] = {
        {"RETIRE answered Yes",
         [](TestGame& t) {
             // play leaves refusals in the queue; without replacing them, the retirement question
             // would be answered No.
             t.host.answers.assign({true});
             t.game.click("Form1.Command5");
         }},
        {"bankruptcy",
         [](TestGame& t) {
             // The rule is ticked directly, so the ending does not wait for the timer's interval.
             t.sheet().money = "0";
             t.game.tick(TimerId::Bankruptcy);
         }},
        {"a scenario won",
         [](TestGame& t) {
             t.sheet().thing = "Runs";
             t.sheet().scoree = "1";
             // GoalCheck is off in a career without a scenario, so it is switched on along with
             // the goal of 1 in Runs.
             t.game.setTimerEnabled(TimerId::GoalCheck, true);
             t.game.tick(TimerId::GoalCheck);
         }},
    };
    for (const auto& e : endings) {
        SCOPED_TRACE(e.what);
        TestGame t(21);
        t.begin();
        // Three matches move the sheet away from its defaults, so the checks for a fresh career
        // mean something.
        play(t, 3);
        // Both are noted before the ending: the new career must have another seed but keep the
        // same record book.
        const std::uint64_t seed = mainScreenOf(t.game).seed;
        const std::string book = t.app.records().bookPath();
        EXPECT_FALSE(t.game.commandShown(StartPanel::kNewCareer));
        e.end(t);
        EXPECT_FALSE(t.game.shown(FormId::MainScreen));
        ASSERT_TRUE(t.game.commandShown(StartPanel::kNewCareer));

        ASSERT_EQ(t.game.click("UserControl1.NewCareer"), Game::Outcome::Done);
        EXPECT_TRUE(t.game.shown(FormId::MainScreen));
        // The match count, the scenario goal and the history must not carry over, and the timers
        // must stand as at a first start.
        EXPECT_EQ(t.sheet().matches.text(), "0");
        EXPECT_EQ(t.sheet().thing.text(), "");
        EXPECT_TRUE(t.sheet().history().empty());
        EXPECT_TRUE(t.game.commandEnabled(MainScreen::kNextMatch));
        EXPECT_TRUE(t.game.timerEnabled(TimerId::Bankruptcy));
        EXPECT_FALSE(t.game.timerEnabled(TimerId::StrikeRate));
        EXPECT_FALSE(t.game.timerEnabled(TimerId::GoalCheck));
        EXPECT_NE(mainScreenOf(t.game).seed, seed);
        EXPECT_EQ(t.app.records().bookPath(), book);  // the same record book
        EXPECT_FALSE(t.game.commandShown(StartPanel::kNewCareer));
        // One more match must count as 1, not 4, which shows the new career can be played.
        play(t, 1);
        EXPECT_EQ(t.sheet().matches.text(), "1");
    }
}

TEST(NewCareer, IsWhatAFreshStartWithItsSeedGives)
{
    TestGame first(31);
    first.begin();
    play(first, 4);
    first.host.answers.assign({true});
    first.game.click("Form1.Command5");
    // The extra wait puts the two games' clocks apart, so equal results show that a career does
    // not depend on when it started.
    first.game.advanceTo(first.game.now() + 777);
    first.game.click("UserControl1.NewCareer");
    play(first, 12);

    // The second game starts from the seed the new career recorded, then plays the same 12 days
    // with the same refusals.
    TestGame fresh(mainScreenOf(first.game).seed);
    fresh.begin();
    play(fresh, 12);
    // Walking the sheet's own field table means a field added there is compared without changing
    // this test.
    for (const PlayerSheet::Entry& e : PlayerSheet::fields())
        EXPECT_EQ((first.sheet().*e.member).text(), (fresh.sheet().*e.member).text()) << e.name;
    EXPECT_EQ(first.sheet().history(), fresh.sheet().history());
}

TEST(NewCareer, ARetiredPlayerBroughtBackByBeginPlaysOn)
{
    TestGame t;
    t.begin();
    t.host.answers.assign({true});
    t.game.click("Form1.Command5");
    EXPECT_TRUE(careerEnded(t.game));
    t.begin();  // the same player again, NEXT MATCH enabled as RETIRE left it
    EXPECT_FALSE(careerEnded(t.game));
    // Closing only hides the main screen. As begin has lifted the retirement, no career is over
    // and NEW CAREER must stay hidden.
    t.game.close(FormId::MainScreen);
    EXPECT_FALSE(t.game.commandShown(StartPanel::kNewCareer));
}

}  // namespace
}  // namespace wt

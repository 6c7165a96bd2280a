/*
 * Loads scenario files through Form1.Command9 and follows them to their win. A load reads 20
 * items, fills the sheet, keeps the goal's kind, target and win text in the fields thing, scoree
 * and win, then enables the GoalCheck timer and disables three commands. Each tick of that timer
 * compares the sheet with the goal, so the tests set a figure, tick by hand and look at the
 * result. Cancelled and unreadable files must change neither the sheet nor the mode.
 */
#include <gtest/gtest.h>

#include "StorageGame.h"
#include "career/Career.h"
#include "storage/QuotedItems.h"
#include "storage/Scenario.h"

namespace wt {
namespace {

using test::Box;
using test::Snapshot;
using test::StorageGame;

const char* const kPath = "first.SCR";

// A scenario's 20 items; the goal is not met at load.
std::vector<std::string> scenario()
{
    // Counting from 1, items 1 to 14 are sheet figures, 15 is the drug answer, 16 the intro, 17
    // the win text, 19 the goal's kind and 20 its target. Tests change them by index, one lower.
    // Runs is item 8, 1050 against a target of 1500.
    return {"K.Rivers",     "24",   "30",   "88",  "35", "0",  "4",  "1050",
            "1400",         "5000", "90",   "80",  "60", "70", "No", "Prove yourself.",
            "You made it!", "x",    "Runs", "1500"};
}

void load(StorageGame& t, const std::vector<std::string>& items, const std::string& path = kPath)
{
    // Written with every item in quotes, so a test may pass empty texts or texts with commas and
    // still have 20 items.
    t.disk.files[path] = writeItems(items);
    t.host.files.push_back(path);
    t.game.click("Form1.Command9");
}

bool won(const StorageGame& t)
{
    // All three signs of a win must hold at once. A false result therefore does not prove that
    // nothing happened; tests that need this also look at the log.
    return !t.game.shown(FormId::MainScreen) && !t.game.commandEnabled("Form1.Command3") &&
           !t.game.timerEnabled(TimerId::GoalCheck);
}

TEST(Scenario, LoadsInTheOrderOfTheCommand)
{
    StorageGame t;
    const Snapshot before = test::snapshot(t.sheet());
    load(t, scenario());

    // The whole log is compared, dialog included, so order matters: the intro and the goal are
    // shown before the timer is enabled and the commands are disabled, and the closing message
    // comes last.
    const std::vector<Box> want = {
        {"open", "*.SCR", "Load WLT Scenario", Icon::None, kPath},
        {"message", "Loading first.SCR...", "Willowtide"},
        {"message", "Prove yourself.", "Willowtide"},
        {"message", "To Win The Scenario you need to get K.Rivers's Runs to 1500", "Willowtide"},
        {"enabled", "Form1.Timer7", "", Icon::None, "true"},
        {"enabled", "Form1.Command8", "", Icon::None, "false"},
        {"enabled", "Form1.Command6", "", Icon::None, "false"},
        {"enabled", "Form1.Command7", "", Icon::None, "false"},
        {"message", "The Ability To Save, Open, And View Records Are Disabled In Scenario Mode!",
         "Willowtide"},
    };
    EXPECT_EQ(t.host.log, want);

    // In item order, which is not the player file's order: here runs and balls come before money,
    // so item 10, "5000", belongs to money.
    const char* const fields[14] = {"namess",   "age",     "matches", "highest", "average",
                                    "hundreds", "fifties", "runs",    "balls",   "money",
                                    "fitness",  "bat",     "pop",     "happy"};
    // Built from the sheet before the load, so a field that the load should not touch fails the
    // comparison. The drug answer is "No", which leaves ondrugs as it was.
    Snapshot expected = before;
    for (std::size_t k = 0; k < 14; ++k) expected[fields[k]] = scenario()[k];
    expected["thing"] = "Runs";
    expected["scoree"] = "1500";
    expected["win"] = "You made it!";
    EXPECT_EQ(test::snapshot(t.sheet()), expected);  // and nothing else moved
    // The goal message already used the new name while the intro showed.
    EXPECT_EQ(t.sheetAtMessage.at(1).at("namess"), "K.Rivers");
    // These two stay usable in scenario mode: another scenario can still be loaded, and Command3
    // is disabled only by a win.
    EXPECT_TRUE(t.game.commandEnabled("Form1.Command9"));
    EXPECT_TRUE(t.game.commandEnabled("Form1.Command3"));
}

TEST(Scenario, GoalsAreMetByTheirOwnKindAndFigureOnly)
{
    struct Row {
        const char* kind;
        const char* target;
        const char* field;
        const char* figure;
        bool met;
    };
    // A goal is met at the target or above it. Only the target is rounded: 99.5 matches do not
    // meet 100, though rounding the figure would make it 100.
    const Row rows[] = {
        {"Average", "50", "average", "50", true},
        {"Average", "50", "average", "49", false},
        {"Runs", "1500", "runs", "1500", true},
        {"Runs", "1500", "runs", "1499", false},
        {"Money", "20000", "money", "20001", true},
        {"Money", "20000", "money", "19999", false},
        {"Hundreds", "5", "hundreds", "5", true},
        {"Hundreds", "5", "hundreds", "4", false},
        {"Fifties", "10", "fifties", "10", true},
        {"Fifties", "10", "fifties", "9", false},
        {"Matches", "100", "matches", "100", true},
        {"Matches", "100", "matches", "99.5", false},
        {"Matches", "100", "matches", "100.5", true},
        // Beyond 16 bits: reachable, and no bar to the other kinds.
        {"Money", "40000", "money", "40000", true},
        {"Money", "40000", "money", "32767", false},
        {"Runs", "40000", "runs", "39999", false},
        // The target reads halves to even: 2.5 is 2.
        {"Hundreds", "2.5", "hundreds", "2", true},
        // Kinds match exactly, with case.
        {"runs", "1500", "runs", "9000", false},
        {"RUNS", "1500", "runs", "9000", false},
        {"Runs ", "1500", "runs", "9000", false},
        {"Wickets", "1", "runs", "9000", false},
        // The figure of another kind does not count.
        {"Average", "50", "runs", "9000", false},
        // A target that is no number is never met.
        {"Runs", "lots", "runs", "9000", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.kind) + " " + r.target + ", " + r.field + " " + r.figure);
        StorageGame t;
        auto items = scenario();
        items[18] = r.kind;
        items[19] = r.target;
        load(t, items);
        // This tick runs on the loaded figures. Without it, a goal already met by the scenario
        // itself could pass for one met by the figure set below.
        t.game.tick(TimerId::GoalCheck);
        ASSERT_FALSE(won(t));  // not met at load
        // Drops the entries of the load, so that the log below holds only what the second tick
        // did.
        t.host.clear();

        t.set(r.field, r.figure);
        t.game.tick(TimerId::GoalCheck);
        EXPECT_EQ(won(t), r.met);
        if (r.met) {
            // Both messages come before the timer is disabled, so a tick can arrive while they are
            // open; TheWinSequenceRunsOnce covers that case.
            const std::vector<Box> want = {
                {"message", "You made it!", "Willowtide"},
                {"message", "Refresh Willowtide to Play Again!", "Willowtide"},
                {"hide", "Form1"},
                {"enabled", "Form1.Command3", "", Icon::None, "false"},
                {"enabled", "Form1.Timer7", "", Icon::None, "false"},
            };
            EXPECT_EQ(t.host.log, want);
        } else {
            EXPECT_TRUE(t.host.log.empty());
        }
    }
}

TEST(Scenario, WealthBeyondSixteenBitsDoesNotStopTheOtherGoals)
{
    StorageGame t;
    auto items = scenario();
    // Above 32767, the largest signed 16-bit value, while the goal stays at 1500 runs. The first
    // tick finds 1050 runs and does nothing; the second finds 1500 and wins.
    items[9] = "40000";  // money
    load(t, items);
    t.game.tick(TimerId::GoalCheck);
    EXPECT_FALSE(won(t));
    t.set("runs", "1500");
    t.game.tick(TimerId::GoalCheck);
    EXPECT_TRUE(won(t));
}

TEST(Scenario, TheWinSequenceRunsOnce)
{
    StorageGame t;
    auto items = scenario();
    items[7] = "1500";  // already met at load
    load(t, items);
    // Loading alone does not decide the goal, even when the figures already meet it.
    EXPECT_FALSE(won(t));
    t.host.clear();
    // A tick that comes while the win messages are open is held, as every
    // tick is while a box is open, and starts no second one.
    t.onMessage = [](Game& g) { g.tick(TimerId::GoalCheck); };
    t.game.tick(TimerId::GoalCheck);  // the first tick after loading wins
    t.onMessage = nullptr;
    EXPECT_TRUE(won(t));
    EXPECT_EQ(careerEnding(t.game), Ending::ScenarioWon);
    // The timer is off by now. Neither a tick forced by hand nor 100 more on the game's clock may
    // bring the messages back.
    t.game.tick(TimerId::GoalCheck);
    t.game.advanceTo(t.game.now() + 100);
    EXPECT_EQ(t.host.messages(),
              (std::vector<std::string>{"You made it!", "Refresh Willowtide to Play Again!"}));
}

TEST(Scenario, AGoalNotMetChangesNothingTickAfterTick)
{
    StorageGame t;
    load(t, scenario());
    t.host.clear();
    // Read after the load, which makes changes of its own, so only the five ticks are measured.
    const auto changes = t.game.changes();
    for (int i = 0; i < 5; ++i) t.game.tick(TimerId::GoalCheck);
    EXPECT_EQ(t.game.changes(), changes);
    EXPECT_TRUE(t.host.log.empty());
    EXPECT_TRUE(t.game.timerEnabled(TimerId::GoalCheck));
}

TEST(Scenario, OnlyAnExactYesSetsTheDrugFlag)
{
    // The comparison is exact, with case and blanks. Any other answer leaves the flag empty and
    // does not write "0".
    const std::pair<const char*, const char*> rows[] = {{"Yes", "1"}, {"yes", ""}, {"YES", ""},
                                                        {"Yes ", ""}, {"No", ""},  {"", ""}};
    for (auto [drugs, flag] : rows) {
        SCOPED_TRACE(std::string("item 15 \"") + drugs + "\"");
        StorageGame t;
        auto items = scenario();
        items[14] = drugs;
        load(t, items);
        EXPECT_EQ(t.get("ondrugs"), flag);
    }
}

TEST(Scenario, ASecondScenarioReplacesTheGoalButNeverClearsTheFlag)
{
    StorageGame t;
    auto first = scenario();
    first[14] = "Yes";
    load(t, first);
    auto second = scenario();
    second[0] = "M.Second";
    // The flag is written only for "Yes", so this "No" leaves the "1" of the first scenario in
    // place.
    second[14] = "No";
    second[15] = "";  // an empty intro gives an empty message
    second[16] = "";  // and an empty win text an empty win message
    second[18] = "Hundreds";
    second[19] = "3";
    t.host.clear();
    load(t, second, "second.SCR");

    EXPECT_EQ(t.host.messages(),
              (std::vector<std::string>{
                  "Loading second.SCR...", "",
                  "To Win The Scenario you need to get M.Second's Hundreds to 3",
                  "The Ability To Save, Open, And View Records Are Disabled In Scenario Mode!"}));
    EXPECT_EQ(t.get("ondrugs"), "1");
    EXPECT_EQ(t.get("thing"), "Hundreds");
    EXPECT_EQ(t.get("scoree"), "3");
    EXPECT_TRUE(t.game.timerEnabled(TimerId::GoalCheck));

    t.host.clear();
    t.set("runs", "1500");  // the old goal
    // 1500 runs would have met the first goal. The second load replaced both kind and target, so
    // only hundreds count now, and they start at 0.
    t.game.tick(TimerId::GoalCheck);
    EXPECT_FALSE(won(t));
    t.set("hundreds", "3");
    t.game.tick(TimerId::GoalCheck);
    EXPECT_TRUE(won(t));
    EXPECT_EQ(t.host.messages(),
              (std::vector<std::string>{"", "Refresh Willowtide to Play Again!"}));
}

TEST(Scenario, ItemsMayStandOnSeveralLinesWithOrWithoutQuotes)
{
    StorageGame t;
    // Written directly, since the load helper would put everything on one quoted line. The items
    // fall as 3, 6 and 6 on the first three lines, then the intro and the win text. The blank line
    // counts as the empty item 18, which puts "Fifties" and "2" at 19 and 20.
    t.disk.files[kPath] =
        "\"Lee, A.\",22,10\r\n15,20,0,1,200,250\r\n4000,95,100,50,50,Yes\r\n"
        "\"Welcome, Lee.\"\r\n\"Champion!\"\r\n\r\nFifties\r\n2\r\nignored,\"after the goal\"\r\n";
    t.host.files.push_back(kPath);
    t.game.click("Form1.Command9");
    EXPECT_EQ(t.get("namess"), "Lee, A.");
    EXPECT_EQ(t.get("runs"), "200");
    EXPECT_EQ(t.get("money"), "4000");
    EXPECT_EQ(t.get("happy"), "50");
    EXPECT_EQ(t.get("ondrugs"), "1");
    EXPECT_EQ(t.get("win"), "Champion!");
    EXPECT_EQ(t.get("thing"), "Fifties");
    EXPECT_EQ(t.get("scoree"), "2");
    EXPECT_EQ(t.host.messages().at(1), "Welcome, Lee.");
}

TEST(Scenario, CancelOrABadFileLeavesTheSheetAndTheModeAsTheyWere)
{
    struct Row {
        const char* what;
        std::optional<std::string> contents;  // nullopt: no such file
        bool cancel;
        // Null only for the cancel row, which leaves the loop body before this is used.
        const char* says;
    };
    // The last row has letters a to n as items 1 to 14, "Yes" as 15, p to r as 16 to 18 and "Runs"
    // as 19: everything but the target.
    const Row rows[] = {
        {"cancel", std::nullopt, true, nullptr},
        {"no such file", std::nullopt, false, "could not be opened: No such file or directory"},
        {"an empty file", std::string(), false, "20th item"},
        {"ends after 19 items", "a,b,c,d,e,f,g,h,i,j,k,l,m,n,Yes,p,q,r,Runs\r\n", false,
         "20th item"},
    };
    // Run in both modes, because a failed load must neither start scenario mode nor end one that
    // is already running.
    for (const bool inScenario : {false, true}) {
        for (const Row& r : rows) {
            SCOPED_TRACE(std::string(r.what) +
                         (inScenario ? " in scenario mode" : " in free play"));
            StorageGame t;
            if (inScenario) load(t, scenario(), "earlier.SCR");
            // The sheet, the timer and the save command are recorded after the optional first
            // load, so "unchanged" means the current mode and not the starting state.
            const Snapshot before = test::snapshot(t.sheet());
            const bool timer = t.game.timerEnabled(TimerId::GoalCheck);
            const bool save = t.game.commandEnabled("Form1.Command6");
            t.host.clear();
            const int reads = t.disk.reads;
            // Without contents no file is created, so the dialog returns a path that does not
            // exist.
            if (r.contents) t.disk.files["bad.SCR"] = *r.contents;
            t.host.files.push_back(r.cancel ? std::nullopt : std::optional<std::string>("bad.SCR"));
            t.game.click("Form1.Command9");

            EXPECT_EQ(test::snapshot(t.sheet()), before);
            EXPECT_EQ(t.game.timerEnabled(TimerId::GoalCheck), timer);
            EXPECT_EQ(t.game.commandEnabled("Form1.Command6"), save);
            const auto boxes = t.messages();
            if (r.cancel) {
                EXPECT_TRUE(boxes.empty());
                EXPECT_EQ(t.disk.reads, reads);  // not even the earlier path
                continue;
            }
            // One box means the error alone: the "Loading" message must not appear for a file that
            // cannot be used.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_NE(boxes[0].text.find("bad.SCR"), std::string::npos);
            EXPECT_NE(boxes[0].text.find(r.says), std::string::npos) << boxes[0].text;
            EXPECT_EQ(boxes[0].icon, Icon::Error);
        }
    }
}

}  // namespace
}  // namespace wt

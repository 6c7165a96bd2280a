// NEXT MATCH as one sequence: the not-out draw, the late-career decline, the
// bat check, bat wear, salary and the salary ladder, match count and
// birthdays, and the tail that runs on every press.
#include "MatchDayFixture.h"
#include "career/Career.h"
#include "career/MainScreen.h"
#include "matchday/MatchDay.h"

namespace wt::test {
namespace {

TEST_F(MatchDayTest, APlayedDayRunsItsStepsInOrder)
{
    s->matches = "9";  // the tenth match is a birthday
    press({.notOut = 1, .innings = 45, .balls = {.d30 = 30}});

    const Box innings{"message", "R.Halvern scored 45* in this match", "Willowtide", Icon::None,
                      ""};
    const Box highest{"message", "R.Halvern has a new highest score of 45", "Willowtide",
                      Icon::None, ""};
    const Box line{"history", "10: R.Halvern scored 45* (75) (New H.S)"};
    const Box timer{"enabled", "Form1.Timer6", "", Icon::None, "true"};
    EXPECT_EQ(boxes(), (std::vector<Box>{innings, highest, line, timer}));

    EXPECT_EQ(s->no.text(), "1");
    EXPECT_EQ(s->noto.text(), "");  // cleared at the end of the press
    EXPECT_EQ(s->matches.text(), "10");
    EXPECT_EQ(s->age.text(), "22");
    EXPECT_EQ(s->bat.text(), "90");
    EXPECT_EQ(s->money.text(), "365");  // 350 - salary 5 + bonus 20
    EXPECT_EQ(s->fitness.text(), "95");
    EXPECT_EQ(s->pop.text(), "60");    // a score of 30 to 49 leaves popularity
    EXPECT_EQ(s->happy.text(), "70");  // +5 for the score, +5 for the new highest
    EXPECT_EQ(s->highest.text(), "45");
    EXPECT_EQ(s->sruns.text(), "45");
    EXPECT_EQ(s->runs.text(), "45");
    EXPECT_EQ(s->balls.text(), "75");
    EXPECT_EQ(s->bffd.text(), "75");
    EXPECT_EQ(s->average.text(), "4");  // 45 runs in 10 matches: 4.5 goes to the even 4
    EXPECT_EQ(s->points.text(), s->average.text());
    EXPECT_EQ(s->score.text(), "0");
    EXPECT_EQ(s->chart1.text(), "45");
    EXPECT_EQ(s->graph.text(), "1");
    EXPECT_TRUE(g->game.timerEnabled(TimerId::StrikeRate));
    // The day as data, as its History line tells it: the drug offer refused.
    EXPECT_EQ(mainScreenOf(g->game).days, (std::vector<DayFigures>{{.match = 10,
                                                                    .score = 45,
                                                                    .balls = 75,
                                                                    .notOut = true,
                                                                    .newHighest = true,
                                                                    .event = kQuietEvent,
                                                                    .accepted = false}}));
}

struct BrokenBatRow {
    const char* bat;
    int notOut;
    const char* matches;
    const char* no;     // expected
    const char* skill;  // expected
};

TEST_F(MatchDayTest, ABrokenBatSkipsTheInningsButNotTheRestOfThePress)
{
    const BrokenBatRow rows[] = {
        {"0", 20, "5", "0", "150"},    {"-5", 20, "5", "0", "150"},
        {"junk", 20, "5", "0", "150"},  // a bat that cannot be read counts as broken
        {"0", 1, "5", "1", "150"},      // the not-out still counts
        {"0", 20, "100", "0", "50"},    // and so does the decline
    };
    for (const BrokenBatRow& row : rows) {
        SCOPED_TRACE(std::string("bat ") + row.bat + ", not-out roll " +
                     std::to_string(row.notOut) + ", matches " + row.matches);
        fresh();
        s->bat = row.bat;
        s->matches = row.matches;
        s->no = "0";
        s->noto = "";
        press({.notOut = row.notOut}, false);

        EXPECT_EQ(g->host.messages(), std::vector<std::string>{"You need to buy a new Bat!"});
        EXPECT_EQ(g->host.log.front().title, "Willowtide");
        EXPECT_EQ(s->no.text(), row.no);
        EXPECT_EQ(s->skill.text(), row.skill);
        EXPECT_EQ(s->bat.text(), row.bat);
        EXPECT_EQ(s->money.text(), "350");
        EXPECT_EQ(s->matches.text(), row.matches);
        EXPECT_EQ(s->happy.text(), "60");
        EXPECT_EQ(s->score.text(), "0");
        EXPECT_EQ(s->runs.text(), "0");
        EXPECT_EQ(s->noto.text(), "");
        EXPECT_TRUE(g->game.timerEnabled(TimerId::StrikeRate));
    }
    EXPECT_TRUE(s->history().empty());
    EXPECT_TRUE(mainScreenOf(g->game).days.empty());  // no innings, no day's figures
}

TEST_F(MatchDayTest, TheDeclineStartsWithTheHundredAndFirstMatch)
{
    struct Row {
        const char* matches;
        const char* skill;
        const char* after;
    } rows[] = {
        {"99", "500", "500"},
        {"100", "500", "400"},
        {"250", "500", "400"},
        {"100", "40000", "39900"},  // beyond 16 bits: lowered, not knocked down to -100
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("matches ") + row.matches + ", skill " + row.skill);
        fresh();
        s->matches = row.matches;
        s->skill = row.skill;
        press();
        EXPECT_EQ(s->skill.text(), row.after);
    }
}

TEST_F(MatchDayTest, NineBirthdaysAndNoneAfterTheFiftiethMatch)
{
    struct Row {
        const char* before;
        const char* age;
    } rows[] = {
        {"8", "21"},  {"9", "22"},  {"10", "21"}, {"14", "22"}, {"23", "22"},
        {"31", "22"}, {"43", "22"}, {"49", "22"}, {"50", "21"}, {"99", "21"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("matches ") + row.before);
        fresh();
        s->matches = row.before;
        press();
        EXPECT_EQ(s->age.text(), row.age);
    }
}

TEST_F(MatchDayTest, TheSalaryLadderRewardsASalaryThatReachesTheRow)
{
    struct Row {
        const char* skill;
        const char* salary;
        int reward;
        const char* money;
    } rows[] = {
        {"1800", "299", 0, "71"},
        {"1800", "300", 20, "70"},
        {"1799", "200", 20, "170"},
        {"800", "99", 0, "271"},
        {"99", "30", 20, "340"},
        {"100", "30", 0, "340"},  // that row needs 50
        {"100", "50", 20, "320"},
        {"40000", "300", 20, "70"},     // a skill beyond 16 bits is in the top row
        {"500", "", 0, "370"},          // no salary: nothing paid, nothing reached
        {"500", "40000", 0, "-39630"},  // paid in full; the ladder cannot read it
        {"500", "-100", 0, "470"},      // a negative salary is paid back into the bank
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("skill ") + row.skill + ", salary " + row.salary);
        fresh();
        s->skill = row.skill;
        s->Text1 = row.salary;
        s->highest = "999";
        press({.innings = 10});  // a score of 10: happiness -10, bonus +20
        EXPECT_EQ(s->happy.text(), std::to_string(60 - 10 + row.reward));
        EXPECT_EQ(s->money.text(), row.money);
    }
}

TEST_F(MatchDayTest, RunsBeyondSixteenBitsAreNotDropped)
{
    s->runs = "32760";
    s->matches = "99";
    press({.innings = 10});
    EXPECT_EQ(s->runs.text(), "32770");
    EXPECT_EQ(s->average.text(), "328");  // 32770 / 100 = 327.7
    EXPECT_EQ(s->points.text(), "328");
}

TEST_F(MatchDayTest, FieldsThatCannotBeReadOnlySkipTheirOwnSteps)
{
    s->no = "lots";      // read as 0: a not-out makes it 1
    s->fitness = "fit";  // the fitness cost is skipped
    s->sruns = "x";      // the selection runs are skipped
    s->runs = "many";    // the career runs stay, the average falls to 0
    press({.notOut = 1, .innings = 12});
    EXPECT_EQ(s->no.text(), "1");
    EXPECT_EQ(s->fitness.text(), "fit");
    EXPECT_EQ(s->sruns.text(), "x");
    EXPECT_EQ(s->runs.text(), "many");
    EXPECT_EQ(s->average.text(), "0");
    EXPECT_EQ(s->money.text(), "365");
    EXPECT_EQ(s->history().back(), "1: R.Halvern scored 12* (13) (New H.S)");
}

}  // namespace
}  // namespace wt::test

// The innings of a played day: the score band, what the score moves, the
// highest score, the last-ten strip, balls faced and the average.
#include "MatchDayFixture.h"
#include "records/ChartScreen.h"

namespace wt::test {
namespace {

// The skill rows come in pairs around each limit, such as 1400 and 1399. The first half of the
// loop shows that the band's highest score can be drawn and the second that one more cannot, so
// together they fix the top of the band. Against the 100 that remains when no score is drawn, the
// bands cost 16, 13, 9, 7, 5 and 3 fitness.
TEST_F(MatchDayTest, TheSkillPicksTheScoreBandAndItsFitnessCost)
{
    struct Row {
        const char* skill;
        int draw;  // the band's roll(draw): its highest score
        const char* fitness;
    } rows[] = {
        {"1800", 200, "84"},  {"1799", 140, "87"},
        {"1400", 140, "87"},  {"1399", 100, "91"},
        {"800", 100, "91"},   {"799", 80, "93"},
        {"500", 80, "93"},    {"499", 50, "95"},
        {"100", 50, "95"},    {"99", 20, "97"},
        {"0", 20, "97"},      {"1799.5", 200, "84"},  // read whole, halves to even: 1800
        {"40000", 200, "84"},                         // beyond 16 bits: still the top band
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("skill ") + row.skill);
        fresh();
        s->skill = row.skill;
        press({.innings = row.draw});
        // A result of 0 means that the line starts with this text. The " (" after the number keeps
        // a 20 from matching a 200.
        EXPECT_EQ(
            s->history().back().find("1: R.Halvern scored " + std::to_string(row.draw) + " ("), 0u);
        EXPECT_EQ(s->fitness.text(), row.fitness);

        // One more than the band's highest score is not a draw of that band.
        fresh();
        s->skill = row.skill;
        // The press takes another draw before the score, and the 20 answers that one. The next
        // value is meant for the score: 201 in the top band, 21 in the lowest.
        g->game.chance().script(20);
        g->game.chance().script(row.draw + 1);
        // Clicked directly because the press does not finish: a scripted value outside the range
        // of its draw aborts it.
        EXPECT_THROW(g->game.click("Form1.Command3"), HostAbort);
    }
}

TEST_F(MatchDayTest, ASkillBelowZeroDrawsNoScore)
{
    s->skill = "-1";
    // No score is scripted, as none may be drawn.
    press({.innings = std::nullopt});
    EXPECT_EQ(g->host.messages().front(), "R.Halvern scored 0 in this match");
    EXPECT_EQ(s->fitness.text(), "100");
    // The 0 still counts as a score below 10: pop goes from 60 to 50 and happy from 60 to 45.
    // Fitness, though, pays nothing.
    EXPECT_EQ(s->pop.text(), "50");
    EXPECT_EQ(s->happy.text(), "45");
    EXPECT_EQ(s->chart1.text(), "0");
    EXPECT_EQ(s->history().back(), "1: R.Halvern scored 0 (1)");
}

// The rows sit on both sides of each limit. pop, happy and bonus are changes from the starting
// values, so a score of 120 gives 60 + 25 = 85, 60 + 20 = 80 and 350 + 120 = 470. A score from 100
// up adds to hundreds and not to fifties.
TEST_F(MatchDayTest, TheScoreMovesStandingMoneyHundredsAndFifties)
{
    struct Row {
        int score;
        int pop, happy, bonus;
        const char* hundreds;
        const char* fifties;
    } rows[] = {
        {9, -10, -15, 0, "0", "0"},   {10, -5, -10, 20, "0", "0"},  {24, -5, -10, 20, "0", "0"},
        {25, -3, -5, 20, "0", "0"},   {29, -3, -5, 20, "0", "0"},   {30, 0, 5, 20, "0", "0"},
        {49, 0, 5, 20, "0", "0"},     {50, 5, 10, 50, "0", "1"},    {79, 5, 10, 50, "0", "1"},
        {80, 10, 15, 80, "0", "1"},   {99, 10, 15, 80, "0", "1"},   {100, 10, 15, 80, "1", "0"},
        {119, 10, 15, 80, "1", "0"},  {120, 25, 20, 120, "1", "0"}, {139, 25, 20, 120, "1", "0"},
        {140, 30, 30, 120, "1", "0"}, {179, 30, 30, 120, "1", "0"}, {180, 40, 40, 200, "1", "0"},
        {200, 40, 40, 200, "1", "0"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("score " + std::to_string(row.score));
        fresh();
        // The top band, so that scores up to 200 can be drawn.
        s->skill = "2000";
        // Out of reach of any score here, so the 5 happiness for a new highest score cannot blur
        // the result.
        s->highest = "999";
        s->Text1 = "0";
        s->hundreds = "0";
        s->fifties = "0";
        press({.innings = row.score});
        EXPECT_EQ(s->pop.text(), std::to_string(60 + row.pop));
        EXPECT_EQ(s->happy.text(), std::to_string(60 + row.happy));
        EXPECT_EQ(s->money.text(), std::to_string(350 + row.bonus));
        EXPECT_EQ(s->hundreds.text(), row.hundreds);
        EXPECT_EQ(s->fifties.text(), row.fifties);
    }
}

TEST_F(MatchDayTest, OnlyAScoreAboveTheHighestIsANewHighest)
{
    struct Row {
        const char* highest;
        int score;
        bool isNew;
    } rows[] = {
        {"0", 1, true},  // the first match of a career
        {"45", 45, false},
        {"45", 46, true},
        {"45", 44, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("highest ") + row.highest + ", score " +
                     std::to_string(row.score));
        fresh();
        s->highest = row.highest;
        press({.innings = row.score});
        const std::string score = std::to_string(row.score);
        const auto messages = g->host.messages();
        // The number in brackets is the balls faced, which in this test come to the score plus
        // one: 46 runs give "46 (47". The bracket is left open because the ending depends on
        // isNew.
        const std::string line =
            "1: R.Halvern scored " + score + " (" + std::to_string(row.score + 1);
        if (row.isNew) {
            // An ASSERT, because messages[1] is read next.
            ASSERT_EQ(messages.size(), 2u);
            EXPECT_EQ(messages[1], "R.Halvern has a new highest score of " + score);
            EXPECT_EQ(s->highest.text(), score);
            EXPECT_EQ(s->history().back(), line + ") (New H.S)");
        } else {
            EXPECT_EQ(messages.size(), 1u);
            EXPECT_EQ(s->highest.text(), row.highest);
            EXPECT_EQ(s->history().back(), line + ")");
        }
        // The happiness change for the score itself. No row goes above 46, so the bands from 50 up
        // are not needed.
        const int standing =
            row.score >= 30 ? 5 : (row.score >= 25 ? -5 : (row.score >= 10 ? -10 : -15));
        // A new highest score adds 5: 45 runs give 60 + 5 = 65 and 46 give 60 + 5 + 5 = 70. The 1
        // of a first match gives 60 - 15 + 5 = 50.
        EXPECT_EQ(s->happy.text(), std::to_string(60 + standing + (row.isNew ? 5 : 0)));
    }
}

// The cursor counts from 0 and the slots from 1, so "4" writes slot 5 and moves on to "5". After
// slot 10 it returns to 0. A cursor of "10" or an empty one names no slot: the score is not stored
// and the cursor stays as it was.
TEST_F(MatchDayTest, TheCursorNamesTheSlotOfTheLastTenStrip)
{
    struct Row {
        const char* graph;
        int slot;  // 0: none
        const char* next;
    } rows[] = {{"0", 1, "1"},  {"4", 5, "5"},   {"8", 9, "9"},
                {"9", 10, "0"}, {"10", 0, "10"}, {"", 0, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("graph \"") + row.graph + "\"");
        fresh();
        s->graph = row.graph;
        press({.innings = 17});
        for (int k = 1; k <= 10; ++k)
            EXPECT_EQ(s->chart(k).text(), k == row.slot ? "17" : "0") << "slot " << k;
        EXPECT_EQ(s->graph.text(), row.next);
        // Filling the tenth slot is what brings up the charts screen.
        EXPECT_EQ(g->game.created(FormId::Chart), row.slot == 10);
    }
}

TEST_F(MatchDayTest, TheTenthSlotShowsTheChartBeforeRunsAndAverageMove)
{
    // Sends this score to slot 10, which opens the chart in the middle of the press.
    s->graph = "9";
    s->runs = "100";
    s->matches = "4";
    s->average = "25";
    std::string runsWhileShown, averageWhileShown;
    // Runs while the press is still under way, so it catches the sheet as it stands when the chart
    // appears. UPDATE has to come before EXIT, which empties the strip.
    g->host.whileShown = [&](Game& game, FormId form) {
        if (form != FormId::Chart) return;
        runsWhileShown = game.sheet().runs.text();
        averageWhileShown = game.sheet().average.text();
        game.click("Form4.Command1");  // UPDATE
        game.click("Form4.Command4");  // EXIT
    };
    press({.innings = 20});
    EXPECT_EQ(runsWhileShown, "100");
    EXPECT_EQ(averageWhileShown, "25");
    EXPECT_EQ(g->app.chart().bar(10).to.y, 4560);        // drawn from the day's 20
    EXPECT_EQ(g->app.chart().averageLine().to.y, 4560);  // and the old average of 25
    EXPECT_EQ(s->chart10.text(), "0");                   // EXIT emptied the strip
    EXPECT_EQ(s->runs.text(), "120");
    // 100 + 20 runs over 4 + 1 matches make 24. That falls in the same height band as 25, so
    // averageWhileShown is what tells the old average from the new.
    EXPECT_EQ(s->average.text(), "24");
    // The history line follows the chart.
    std::vector<std::string> order;
    // Other log entries are left out, so just the order of showing and history is compared.
    for (const Box& b : g->host.log)
        if (b.kind == "show" || b.kind == "history") order.push_back(b.kind);
    EXPECT_EQ(order, (std::vector<std::string>{"show", "history"}));
}

// With any pace but 2 in these rows, the style picks a draw that is added to the score: style 1
// gives 12 + 50 = 62 and style 5 gives 12 + 10 = 22. With pace 2 a smaller draw is taken away:
// style 1 gives 12 - 6 = 6 and style 5 gives 12 - 2 = 10. The result goes to bffd and is added to
// balls.
TEST_F(MatchDayTest, BattingStyleAndPaceGiveTheBallsFaced)
{
    // Each draw is set to a different value, so the result shows which one was used.
    const BallDraws draws{.d50 = 50,
                          .d40 = 40,
                          .d30 = 30,
                          .d20 = 20,
                          .d10 = 10,
                          .pace = 1,
                          .d6 = 6,
                          .d5 = 5,
                          .d4 = 4,
                          .d3 = 3,
                          .d2 = 2};
    struct Row {
        const char* style;
        int pace;
        int score;
        const char* bffd;
        const char* balls;  // from 10
    } rows[] = {
        {"1", 1, 12, "62", "72"},
        {"2", 1, 12, "52", "62"},
        {"3", 3, 12, "42", "52"},
        {"4", 4, 12, "32", "42"},
        {"5", 1, 12, "22", "32"},
        {"1", 2, 12, "6", "16"},
        {"2", 2, 12, "7", "17"},
        {"3", 2, 12, "8", "18"},
        {"4", 2, 12, "9", "19"},
        {"5", 2, 12, "10", "20"},
        {"1", 2, 3, "-3", "7"},    // a fast innings can face fewer than no
                                   // balls
        {"7", 1, 12, "99", "10"},  // no such style: neither field moves
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("style ") + row.style + ", pace " + std::to_string(row.pace) +
                     ", score " + std::to_string(row.score));
        fresh();
        // The lowest band, whose scores go up to 20, is enough for the 12 and the 3 used here.
        s->skill = "50";
        s->aggresion = row.style;
        s->balls = "10";
        // A value that no valid row produces, so the style 7 row can show that the field was left
        // alone.
        s->bffd = "99";
        BallDraws d = draws;
        d.pace = row.pace;
        press({.innings = row.score, .balls = d});
        EXPECT_EQ(s->bffd.text(), row.bffd);
        EXPECT_EQ(s->balls.text(), row.balls);
        // The history line prints bffd as it stands, even the untouched 99 of style 7.
        EXPECT_EQ(s->history().back(), "1: R.Halvern scored " + std::to_string(row.score) + " (" +
                                           row.bffd + ") (New H.S)");
    }
}

// The day's balls are a working value of the press: when they cannot be
// worked out they are 0, and the day still records them.
TEST_F(MatchDayTest, BallsThatCannotBeWorkedOutCountAsNone)
{
    s->skill = "-5";      // no draw: the score keeps its text
    s->score = "plenty";  // a hand-edited player file
    // A valid style, so the unreadable score is the reason that no balls can be worked out.
    s->aggresion = "1";
    s->balls = "10";
    s->bffd = "99";
    press({.innings = std::nullopt});
    EXPECT_EQ(s->balls.text(), "10");
    // Overwritten with 0, whereas an unknown style leaves the old value. The total then gains
    // nothing: 10 + 0 = 10.
    EXPECT_EQ(s->bffd.text(), "0");
    EXPECT_EQ(s->history().back(), "1: R.Halvern scored plenty (0)");
}

// The new average is (runs + score) / (matches + 1), so a career with 0 matches divides by 1. The
// pair 2.5 to 2 and 3.5 to 4 rules out both cutting off and rounding halves up.
TEST_F(MatchDayTest, TheAverageRoundsHalvesToEven)
{
    struct Row {
        const char* runs;
        const char* matches;
        int score;
        const char* average;
    } rows[] = {
        {"7", "2", 3, "3"},  // 10 runs in 3 matches
        {"3", "1", 2, "2"},  // 5 in 2: 2.5 goes to 2
        {"4", "1", 3, "4"},  // 7 in 2: 3.5 goes to 4
        {"0", "0", 1, "1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("runs ") + row.runs + ", matches " + row.matches);
        fresh();
        s->runs = row.runs;
        s->matches = row.matches;
        press({.innings = row.score});
        EXPECT_EQ(s->average.text(), row.average);
        EXPECT_EQ(s->points.text(), row.average);
        // The press leaves the score field at 0, so afterwards the day's score has to be read from
        // the history or the strip.
        EXPECT_EQ(s->score.text(), "0");
    }
}

}  // namespace
}  // namespace wt::test

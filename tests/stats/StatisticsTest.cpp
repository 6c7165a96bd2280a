// The batting record as a cricket fan reads it, against careers worked out
// by hand: runs per dismissal beside the game's runs per match, the strike
// rate, the seasons, the best scores and the graph's running average.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheet/PlayerSheet.h"
#include "stats/Statistics.h"
#include "support/TestGame.h"

namespace wt {
namespace {

TEST(BattingStatistics, AverageAndStrikeRateAsCricketCountsThem)
{
    struct Case {
        const char* matches;
        const char* notOuts;
        const char* runs;
        const char* balls;
        const char* average;     // runs per dismissal
        const char* strikeRate;  // runs per 100 balls
    };
    const Case cases[] = {
        {"10", "2", "410", "500", "51.25", "82.00"},
        {"7", "1", "100", "300", "16.67", "33.33"},
        {"3", "3", "45", "60", "-", "75.00"},  // never out: no average
        {"0", "0", "0", "0", "-", "-"},        // nothing played
        {"5", "1", "junk", "40", "-", "-"},    // runs that cannot be read
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.matches) + " " + c.notOuts + " " + c.runs + " " + c.balls);
        test::TestGame t;
        PlayerSheet& s = t.sheet();
        s.matches = c.matches;
        s.no = c.notOuts;
        s.runs = c.runs;
        s.balls = c.balls;
        const BattingStatistics b = battingStatistics(s, {});
        EXPECT_EQ(figureText(b.battingAverage), c.average);
        EXPECT_EQ(figureText(b.strikeRate), c.strikeRate);
    }
}

TEST(BattingStatistics, SeasonsBestScoresAndTheRunningAverageFromThePlayedDays)
{
    test::TestGame t;
    const std::vector<DayFigures> days = {
        {.match = 9, .score = 50, .balls = 60, .notOut = true},
        {.match = 10, .score = 100, .balls = 90},
        {.match = 11, .score = 49, .balls = 70},
        {.match = 12, .score = 100, .balls = 80, .notOut = true},
    };
    const BattingStatistics b = battingStatistics(t.sheet(), days);
    ASSERT_EQ(b.seasons.size(), 2u);
    EXPECT_EQ(seasonText(b.seasons[0]), "Matches 1-10: 2 innings, 150 runs, 1 fifty, 1 hundred");
    EXPECT_EQ(seasonText(b.seasons[1]), "Matches 11-20: 2 innings, 149 runs, 0 fifties, 1 hundred");
    // Best first; of two equal scores the earlier first.
    ASSERT_EQ(b.highestScores.size(), 4u);
    EXPECT_EQ(scoreText(b.highestScores[0]) + " " + std::to_string(b.highestScores[0].match),
              "100 10");
    EXPECT_EQ(scoreText(b.highestScores[1]) + " " + std::to_string(b.highestScores[1].match),
              "100* 12");
    EXPECT_EQ(scoreText(b.highestScores[3]), "49");
    // Not out first: no average until the first dismissal; then runs over outs.
    ASSERT_EQ(b.graph.size(), 4u);
    EXPECT_FALSE(b.graph[0].average);
    EXPECT_DOUBLE_EQ(*b.graph[1].average, 150.0);
    EXPECT_DOUBLE_EQ(*b.graph[2].average, 199.0 / 2);
    EXPECT_DOUBLE_EQ(*b.graph[3].average, 299.0 / 2);
    EXPECT_EQ(inningsText(days[0]), "9: 50* off 60 balls");
}

}  // namespace
}  // namespace wt

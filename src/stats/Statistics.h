#pragma once
// A batting record as a cricket fan reads it, computed from what the game
// records and nothing else: the career totals from the sheet (the figures
// the main screen shows), every innings from the played days. The game's
// AVERAGE is runs per match; cricket's batting average is runs per
// dismissal, and stands beside it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "career/Outcome.h"

namespace wt {

class PlayerSheet;

// Ten matches make a season: matches 1 to 10, 11 to 20 ...
inline constexpr std::int64_t kSeasonMatches = 10;

struct Season {
    std::int64_t first = 0, last = 0;  // its match numbers
    std::int64_t innings = 0, runs = 0, fifties = 0, hundreds = 0;
    bool operator==(const Season&) const = default;
};

// One point of the graph: a recorded innings and the batting average after it.
struct GraphPoint {
    std::int64_t match = 0;
    std::int64_t score = 0;
    bool notOut = false;
    std::optional<double> average;  // none before the first dismissal
};

struct BattingStatistics {
    // The sheet's figures, NaN where a field cannot be read.
    double matches = 0, notOuts = 0, runs = 0, balls = 0, fifties = 0, hundreds = 0;
    std::string gameAverage;  // AVERAGE as the main screen shows it
    // Innings less not-outs, as the sheet counts them.
    double dismissals = 0;
    // Runs per dismissal; none without a dismissal.
    std::optional<double> battingAverage;
    // Runs per 100 balls; none without a ball faced.
    std::optional<double> strikeRate;

    // Every innings the game recorded, in order. A career begun before the
    // game kept its days (a scenario's player, an opened one) has fewer of
    // them than matches.
    std::vector<DayFigures> innings;
    std::vector<Season> seasons;
    // The best innings, best first (the earlier of two equal ones first).
    std::vector<DayFigures> highestScores;
    // Runs by match with the batting average of the recorded innings so far.
    std::vector<GraphPoint> graph;
};

inline constexpr std::size_t kHighestScores = 5;

BattingStatistics battingStatistics(const PlayerSheet& sheet, const std::vector<DayFigures>& days);

// "179*" for a not-out day, "57" else.
std::string scoreText(const DayFigures& day);
// What the day's off-field event was, in a few words ("a fine", "the
// book-maker's offer, taken"); empty for a day with none recorded.
std::string eventText(int event, bool accepted);
// "Matches 11-20: 10 innings, 412 runs, 2 fifties, 1 hundred".
std::string seasonText(const Season& season);
// "34: 179* off 150 balls, a fine".
std::string inningsText(const DayFigures& day);
// An average or a rate with two decimals, "-" when there is none.
std::string figureText(const std::optional<double>& value);

}  // namespace wt

/*
 * Works out a batsman's record and puts it into words. The career totals come from the player
 * sheet, while the graph, the seasons and the highest scores come from the list of days; the two
 * are not reconciled. One pass over the days builds the running average and the seasons, so the
 * list should be in match order. The text functions then word single days, seasons and figures.
 */
#include "stats/Statistics.h"

// g++ 12 at -O3 warns wrongly about `"literal" + std::string` (-Wrestrict);
// the texts here are built that way for reading's sake.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "sheet/Numbers.h"
#include "sheet/PlayerSheet.h"

namespace wt {
namespace {

constexpr std::int64_t kFifty = 50;
constexpr std::int64_t kHundred = 100;

// The off-field events in a few words, by their number; the four offers
// say whether they were taken.
struct EventWords {
    const char* words;
    bool offer;
};
// An entry's place is its event number, counted from 1, so inserting or moving one renames the
// events behind it.
constexpr std::array<EventWords, 24> kEvents{{
    {"a bat sponsor", false},          {"a pulled muscle", false},
    {"a shoe sponsor", false},         {"a fine", false},
    {"new batting pads", false},       {"a shirt sponsor", false},
    {"an injured elbow", false},       {"a television commercial", false},
    {"a knee operation", false},       {"a doll of him", false},
    {"a chewing gum sponsor", false},  {"a sunglasses sponsor", false},
    {"the drug dealer's offer", true}, {"the book-maker's offer", true},
    {"the celebrity game", true},      {"commentary on T.V.", false},
    {"the merchandise offer", true},   {"a fine for striking an umpire", false},
    {"overseas trips", false},         {"transport to matches", false},
    {"a sunscreen sponsor", false},    {"a drinks sponsor", false},
    {"a fine for spitting", false},    {"a fine for striking a player", false},
}};

// A field that cannot be read becomes NaN, which fails the greater-than tests in
// battingStatistics(), so no average is drawn from it.
double figure(const Field& f)
{
    return tryReadDouble(f).value_or(std::numeric_limits<double>::quiet_NaN());
}

// Sums of figures a kept file may hold at any size stop at the ends of the
// range instead of wrapping.
std::int64_t add(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both numbers have the same sign, so the sign of b tells which end
    // was passed.
    return b > 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
}

std::string plural(std::int64_t n, const char* one, const char* many)
{
    return formatInt(n) + " " + (n == 1 ? one : many);
}

}  // namespace

BattingStatistics battingStatistics(const PlayerSheet& sheet, const std::vector<DayFigures>& days)
{
    BattingStatistics b;
    b.matches = figure(sheet.matches);
    b.notOuts = figure(sheet.no);
    b.runs = figure(sheet.runs);
    b.balls = figure(sheet.balls);
    b.fifties = figure(sheet.fifties);
    b.hundreds = figure(sheet.hundreds);
    b.gameAverage = sheet.average.text();
    b.dismissals = b.matches - b.notOuts;
    // Without a dismissal the average keeps its initial value instead of being divided by zero.
    if (b.dismissals > 0 && std::isfinite(b.runs)) b.battingAverage = b.runs / b.dismissals;
    if (b.balls > 0 && std::isfinite(b.runs)) b.strikeRate = 100 * b.runs / b.balls;

    b.innings = days;
    std::int64_t runs = 0, outs = 0;
    for (const DayFigures& d : days) {
        runs = add(runs, d.score);
        if (!d.notOut) ++outs;
        // The average after this day, with none until the first dismissal: 30 not out and then 50
        // out give no value, then 80.
        b.graph.push_back(
            {d.match, d.score, d.notOut,
             outs ? std::optional<double>(static_cast<double>(runs) / static_cast<double>(outs))
                  : std::nullopt});
        // A day's match number places it in its season; a day recorded
        // without one (0) counts in the first.
        constexpr std::int64_t kLastMatch = 1'000'000'000'000'000;
        // Subtracting 1 keeps match kSeasonMatches in the first season; the next match opens the
        // second. The clamp also puts negative numbers in the first and keeps the products below
        // from overflowing.
        const std::int64_t season =
            (std::clamp<std::int64_t>(d.match, 1, kLastMatch) - 1) / kSeasonMatches;
        // Only the latest season is compared, so a day out of order would open a second entry for
        // its season. Seasons without a day get no entry.
        if (b.seasons.empty() || b.seasons.back().first != season * kSeasonMatches + 1)
            b.seasons.push_back({season * kSeasonMatches + 1, (season + 1) * kSeasonMatches});
        Season& s = b.seasons.back();
        ++s.innings;
        s.runs = add(s.runs, d.score);
        // A score of 100 or more counts as a hundred only, not also as a fifty.
        if (d.score >= kHundred) ++s.hundreds;
        else if (d.score >= kFifty) ++s.fifties;
    }

    b.highestScores = days;
    // The sort is stable, so equal scores stay in the order of the days, and the cut below keeps
    // the earlier ones.
    std::stable_sort(b.highestScores.begin(), b.highestScores.end(),
                     [](const DayFigures& a, const DayFigures& c) { return a.score > c.score; });
    if (b.highestScores.size() > kHighestScores) b.highestScores.resize(kHighestScores);
    return b;
}

std::string scoreText(const DayFigures& day)
{
    return formatInt(day.score) + (day.notOut ? "*" : "");
}

std::string eventText(int event, bool accepted)
{
    // A number outside the table gives an empty text, which inningsText() takes as no event to
    // mention.
    if (event < 1 || event > static_cast<int>(kEvents.size())) return {};
    const EventWords& e = kEvents[static_cast<std::size_t>(event - 1)];
    if (!e.offer) return e.words;
    return std::string(e.words) + (accepted ? ", taken" : ", refused");
}

std::string seasonText(const Season& s)
{
    return "Matches " + formatInt(s.first) + "-" + formatInt(s.last) + ": " +
           plural(s.innings, "innings", "innings") + ", " + plural(s.runs, "run", "runs") + ", " +
           plural(s.fifties, "fifty", "fifties") + ", " + plural(s.hundreds, "hundred", "hundreds");
}

// A day might read "12: 87* off 103 balls, a pulled muscle", the star marking a not out.
std::string inningsText(const DayFigures& day)
{
    std::string text =
        formatInt(day.match) + ": " + scoreText(day) + " off " + plural(day.balls, "ball", "balls");
    const std::string event = eventText(day.event, day.accepted);
    return event.empty() ? text : text + ", " + event;
}

std::string figureText(const std::optional<double>& value)
{
    return value ? formatFixed(*value, 2) : "-";
}

}  // namespace wt

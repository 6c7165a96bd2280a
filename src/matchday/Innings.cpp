#include "matchday/Innings.h"

#include <cstdint>
#include <string_view>

#include "career/Career.h"
#include "career/MainScreen.h"
#include "game/Game.h"
#include "game/Readable.h"
#include "matchday/MatchDay.h"
#include "sheet/Errors.h"
#include "sheet/Join.h"
#include "sheet/Numbers.h"
#include "sheet/Tolerant.h"

namespace wt {
namespace {

// The first row whose lower bound the value reaches (rows run from the top
// down), or null when it reaches none.
template <class Row, std::size_t N, class V>
const Row* firstReached(const Row (&table)[N], V value)
{
    for (const Row& row : table)
        if (value >= row.from) return &row;
    return nullptr;
}

// Only the skill shapes the score. Below 0 there is no draw at all.
struct ScoreBand {
    int from;  // skill
    int draw;  // the score is roll(draw)
    int fitnessCost;
};
constexpr ScoreBand kScoreBands[] = {
    {1800, 200, 16}, {1400, 140, 13}, {800, 100, 9}, {500, 80, 7}, {100, 50, 5}, {0, 20, 3},
};

struct Standing {
    int from;  // score
    int pop;
    int happy;
};
constexpr Standing kStandingByScore[] = {
    {180, 40, 40}, {140, 30, 30}, {120, 25, 20}, {80, 10, 15},  {50, 5, 10},
    {30, 0, 5},    {25, -3, -5},  {10, -5, -10}, {0, -10, -15},
};

struct Bonus {
    int from;  // score
    int amount;
};
constexpr Bonus kScoreBonus[] = {{180, 200}, {120, 120}, {80, 80}, {50, 50}, {10, 20}};

constexpr int kHundred = 100;
constexpr int kFifty = 50;
constexpr int kNewHighestHappiness = 5;

// The last-ten strip: the cursor's text names the slot it fills next.
constexpr std::string_view kCursor[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
constexpr int kSlots = 10;

// Balls faced: eleven draws, always all of them and in this order. The pace
// draw decides between a steady and a fast innings; the batting style picks
// which of the other draws is added to or taken from the score.
constexpr int kBallDraws[] = {50, 40, 30, 20, 10, 4, 6, 5, 4, 3, 2};
constexpr std::size_t kPaceDraw = 5;
constexpr int kFastPace = 2;
struct BallsColumn {
    std::string_view style;  // `aggresion`
    std::size_t steady;      // index into kBallDraws: score + that draw
    std::size_t fast;        // index into kBallDraws: score - that draw
};
constexpr BallsColumn kBallsColumns[] = {
    {"1", 0, 6}, {"2", 1, 7}, {"3", 2, 8}, {"4", 3, 9}, {"5", 4, 10},
};

}  // namespace

void playInnings(Game& game, Tolerant& t, DayContext& day)
{
    PlayerSheet& s = game.sheet();

    // Score and fitness cost. A skill beyond the 16-bit range is still a
    // skill of 1800 and more; it must not fall to the bottom band as a 0.
    std::int64_t skill = 0;
    t.step([&] { skill = readWhole(s.skill); });
    if (const ScoreBand* band = firstReached(kScoreBands, skill)) {
        t.step([&] { s.score.setSingle(game.chance().roll(band->draw)); });
        t.step([&] { s.fitness.setDouble(readDouble(s.fitness) - band->fitnessCost); });
    }

    // Selection runs.
    if (const auto sruns = tryReadInt16(s.sruns), score = tryReadInt16(s.score); sruns && score)
        if (const auto sum = tryAdd16(*sruns, *score)) s.sruns.setInt(*sum);

    // The innings message.
    t.step([&] {
        game.message(
            join({readable(s.namess.text()), " scored ", s.score, s.noto, " in this match"}));
    });

    // Standing by score; a +0 still writes popularity back.
    double score = 0;
    t.step([&] { score = readDouble(s.score); });
    if (const Standing* row = firstReached(kStandingByScore, score)) {
        t.step([&] { s.pop.setDouble(readDouble(s.pop) + row->pop); });
        t.step([&] { s.happy.setDouble(readDouble(s.happy) + row->happy); });
    }

    // Highest score; the two readings serve the history line again.
    t.step([&] { day.dayScore = readInt16(s.score); });
    t.step([&] { day.previousHighest = readInt16(s.highest); });
    if (t.test([&] { return day.dayScore > day.previousHighest; })) {
        t.step([&] {
            game.message(
                join({readable(s.namess.text()), " has a new highest score of ", s.score}));
        });
        t.step([&] { s.highest.setInt(day.dayScore); });
        t.step([&] { s.happy.setDouble(readDouble(s.happy) + kNewHighestHappiness); });
    }

    // Hundreds and fifties: a hundred is never also a fifty.
    score = 0;
    t.step([&] { score = readDouble(s.score); });
    if (t.test([&] { return score >= kHundred; }))
        t.step([&] { s.hundreds.setDouble(readDouble(s.hundreds) + 1); });
    else if (t.test([&] { return score >= kFifty; }))
        t.step([&] { s.fifties.setDouble(readDouble(s.fifties) + 1); });

    // Score bonus.
    score = 0;
    t.step([&] { score = readDouble(s.score); });
    if (const Bonus* bonus = firstReached(kScoreBonus, score))
        t.step([&] { s.money.setDouble(readDouble(s.money) + bonus->amount); });

    // The last-ten slot. The tenth slot of a cycle opens the charts screen,
    // and the day waits for it, before the career runs and the average move.
    for (int slot = 0; slot < kSlots; ++slot) {
        if (!t.test([&] { return textEquals(s.graph, kCursor[slot]); })) continue;
        t.step([&] { s.chart(slot + 1) = s.score.text(); });
        t.step([&] { s.graph = kCursor[(slot + 1) % kSlots]; });
        if (t.test([&] { return slot + 1 == kSlots; }))
            t.step([&] { game.showModal(FormId::Chart); });
        break;
    }

    // Career runs. A career beyond 32767 runs keeps counting instead of
    // silently stopping there.
    t.step([&] { s.runs.setInt(readWhole(s.runs) + readWhole(s.score)); });
}

namespace {

// The day's figures as its History line tells them, each 0 where its text
// cannot be read.
void recordDay(Game& game, const DayContext& day)
{
    const PlayerSheet& s = game.sheet();
    auto whole = [](const Field& f) -> std::int64_t {
        const std::optional<double> v = tryReadDouble(f);
        return v ? exactWhole(*v).value_or(0) : 0;
    };
    mainScreenOf(game).days.push_back({.match = whole(s.matches),
                                       .score = whole(s.score),
                                       .balls = whole(s.bffd),
                                       .notOut = textEquals(s.noto, "*"),
                                       .newHighest = day.dayScore > day.previousHighest,
                                       .event = day.event,
                                       .accepted = day.accepted});
}

}  // namespace

void closeInnings(Game& game, Tolerant& t, DayContext& day)
{
    PlayerSheet& s = game.sheet();

    // Balls faced.
    int draws[std::size(kBallDraws)] = {};
    for (std::size_t i = 0; i < std::size(kBallDraws); ++i)
        t.step([&] { draws[i] = game.chance().roll(kBallDraws[i]); });
    const bool fast = t.test([&] { return draws[kPaceDraw] == kFastPace; });
    for (const BallsColumn& column : kBallsColumns) {
        if (!t.test([&] { return textEquals(s.aggresion, column.style); })) continue;
        const int change = fast ? -draws[column.fast] : draws[column.steady];
        // The day's balls, a whole working value: 0 when the score cannot
        // be read, and the day then counts no balls.
        int dayBalls = 0;
        t.step([&] { dayBalls = to16(readDouble(s.score) + change); });
        t.step([&] { s.balls.setDouble(readDouble(s.balls) + dayBalls); });
        t.step([&] { s.bffd.setInt(dayBalls); });
        break;
    }

    // The day's line in the history.
    t.step([&] {
        game.appendHistory(
            join({s.matches, ": ", s.namess, " scored ", s.score, s.noto, " (", s.bffd,
                  day.dayScore > day.previousHighest ? ") (New H.S)" : ")"}));
    });
    recordDay(game, day);

    // Average (halves to even, a 16-bit whole) and the going rate. The runs
    // are read beyond 16 bits so that a long career keeps its average.
    std::int64_t runs = 0, matches = 0;
    t.step([&] { runs = readWhole(s.runs); });
    t.step([&] { matches = readInt16(s.matches); });
    // No average without matches, nor one past the 16-bit range (a rich
    // career meets that every day, so it is a branch rather than a throw).
    if (matches != 0)
        if (const auto average = tryTo16(static_cast<double>(runs) / static_cast<double>(matches)))
            s.average.setInt(*average);
    t.step([&] { s.points = s.average.text(); });

    t.step([&] { s.score = "0"; });
}

}  // namespace wt

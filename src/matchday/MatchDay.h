#pragma once
// NEXT MATCH: one match day, run in the error-tolerant style, in one fixed
// order of steps. The off-field event and the career-end checks have their
// own files; the working values that cross from one part of the day to
// another travel in DayContext.
#include <cstdint>

namespace wt {

class Game;
class Tolerant;

// Working values of one press, new on every press; one whose reading failed
// stays 0 (or keeps what it got earlier in the same press).
struct DayContext {
    bool played = false;      // the bat check passed: an innings is played
    int startValue = 0;       // `value` read whole at the first step (the celebrity offer)
    int dayScore = 0;         // the score read whole at the highest-score step
    int previousHighest = 0;  // `highest` read whole at the highest-score step
    // The day snapshot, taken right before the event draw: what the
    // event's message and effects are worked out from.
    int happy = 0, pop = 0;  // read whole, 16-bit
    int happyPlus10 = 0, popPlus10 = 0, happyMinus5 = 0;
    // Money and skill read whole beyond 16 bits, so that a wealth beyond
    // 32767 taking a sponsor payment neither drops nor invents money.
    std::int64_t skillPlus200 = 0;      // 200 + skill
    std::int64_t offerPrice = 0;        // 200 + points: the offers' price
    std::int64_t wealth = 0, rate = 0;  // money, and points (the going rate)
    std::int64_t wealthPlusRate = 0, wealthMinusRate = 0;
    std::int64_t wealthLessCosts = 0;  // money - (points + 20)
    int event = 0;                     // the off-field event drawn, 1 to 24; 0 before the draw
    bool accepted = false;             // the event took effect (a notice, or an offer taken)
};

// The whole press.
void playMatchDay(Game& game);

}  // namespace wt

#pragma once
// NEXT MATCH: one match day, run in the error-tolerant style, in one fixed
// order of steps. The off-field event and the career-end checks have their
// own files; the working values that cross from one part of the day to
// another travel in DayContext.
#include <cstdint>

namespace wt {

class Game;
class Tolerant;

// Working values of one press. Every one starts at 0 on every press; one whose
// reading failed stays 0 (or keeps what it got earlier in the same press).
struct DayContext {
    bool played = false;      // the bat check passed: an innings is played
    int startValue = 0;       // `value` read whole at the first step (the celebrity offer)
    int ladderSkill = 0;      // `skill` read whole before the late-career decline
    int dayScore = 0;         // the score read whole at the highest-score step
    int previousHighest = 0;  // `highest` read whole at the highest-score step
    // The day snapshot, taken right before the event draw.
    int H = 0, P = 0;  // happy, pop read whole
    int Hplus10 = 0, Pplus10 = 0, Hminus5 = 0;
    int K = 0;         // 200 + skill, rounded to whole
    int Q = 0;         // 200 + points, rounded: the offers' price
    int W = 0, R = 0;  // money, points read whole
    int WplusR = 0, WminusR = 0;
    int C = 0;  // money - (points + 20), rounded
    int V = 0;  // the start value
    // The money and skill values of the snapshot once more, whole in 64 bits.
    // Wherever the 16-bit value above fits, the two agree; where it does not
    // (a wealth beyond 32767 taking a sponsor payment) the events pay and
    // charge from these, so no money is dropped or invented.
    std::int64_t K64 = 0, Q64 = 0, W64 = 0, R64 = 0, WplusR64 = 0, WminusR64 = 0, C64 = 0;
};

// The whole press.
void playMatchDay(Game& game);

}  // namespace wt

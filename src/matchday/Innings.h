#pragma once
// The innings of a played day, in two halves around the off-field event:
// first the score and everything it moves (fitness, the innings message,
// standing, highest score, hundreds and fifties, the score bonus, the
// last-ten strip, career runs), then the closing steps (balls faced, the
// history line, the average and the going rate).
namespace wt {

class Game;
class Tolerant;
struct DayContext;

// Before the off-field event.
void playInnings(Game& game, Tolerant& t, DayContext& day);
// After the off-field event.
void closeInnings(Game& game, Tolerant& t, DayContext& day);

}  // namespace wt

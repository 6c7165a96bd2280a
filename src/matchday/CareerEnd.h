#pragma once
// The checks at the end of a press: forced retirement (played days only),
// then on every press the accident draw and the selection review.
namespace wt {
class Game;
class Tolerant;
struct DayContext;

// On a played day (day.played) whose innings and event left no fitness: the
// player retires, the main screen goes, NEXT MATCH and Timer5 stop.
void retirementCheck(Game& game, Tolerant& t, DayContext& day);

// Every press, after the retirement check or the broken-bat message: the
// one-in-20000 accident, then the selection count and, on every fourth press,
// the review. The press itself clears `noto` and starts Timer6 afterwards.
void tailChecks(Game& game, Tolerant& t, DayContext& day);
}  // namespace wt

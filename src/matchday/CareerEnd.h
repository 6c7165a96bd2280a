#pragma once
// The checks at the end of a press: forced retirement (played days only),
// then on every press the accident draw and the selection review.
namespace wt {
class Game;
class Tolerant;
struct DayContext;
void retirementCheck(Game& game, Tolerant& t, DayContext& day);
void tailChecks(Game& game, Tolerant& t, DayContext& day);
}  // namespace wt

#pragma once
// The day snapshot and one of the 24 off-field events, on a played day.
namespace wt {
class Game;
class Tolerant;
struct DayContext;
void offFieldEvent(Game& game, Tolerant& t, DayContext& day);
}  // namespace wt

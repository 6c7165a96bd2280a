#pragma once
// The day snapshot and one of the 24 off-field events, on a played day.
namespace wt {
class Game;
class Tolerant;
struct DayContext;

// On a played day (day.played): take the snapshot, draw the event and apply
// it, with its message or question and, for the injuries, a History line.
void offFieldEvent(Game& game, Tolerant& t, DayContext& day);

// The snapshot alone, read from the sheet into day (the event step takes it
// right before its draw).
void takeDaySnapshot(Game& game, DayContext& day);
}  // namespace wt

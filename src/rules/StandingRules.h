#pragma once
// The timer rules of the main screen: the standing rules that watch the
// player all the time, and the scenario's goal check.
#include <vector>

#include "game/Timers.h"

namespace wt {
class Game;

void boundsRule(Game& game);           // Timer1
void bankruptcyRule(Game& game);       // averagee
void scandalRule(Game& game);          // Timer2
void valueAndHonoursRule(Game& game);  // Timer5
void strikeRateRule(Game& game);       // Timer6
void goalCheck(Game& game);            // Timer7

// The main screen's timers, in creation order: timers due in the same
// millisecond tick in this order.
std::vector<TimerDef> mainScreenTimers();
}  // namespace wt

#pragma once
namespace wt {
class Game;
// The rules on the main screen's timers.
void boundsRule(Game& game);           // Timer1
void bankruptcyRule(Game& game);       // averagee
void scandalRule(Game& game);          // Timer2
void valueAndHonoursRule(Game& game);  // Timer5
void strikeRateRule(Game& game);       // Timer6
}  // namespace wt

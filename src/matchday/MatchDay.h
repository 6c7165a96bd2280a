#pragma once
namespace wt {
class Game;
// NEXT MATCH: one match day, run in the error-tolerant style.
void playMatchDay(Game& game);
}  // namespace wt

#pragma once
namespace wt {
class Game;
void savePlayer(Game& game);  // SAVE
void openPlayer(Game& game);  // OPEN
}  // namespace wt

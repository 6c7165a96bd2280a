#pragma once
namespace wt {
class Game;
// Between matches: TRAINING, BAT and PHYSIO (error-tolerant), rename, RETIRE.
void training(Game& game);
void buyBat(Game& game);
void physio(Game& game);
void rename(Game& game);
void retire(Game& game);
}  // namespace wt

#pragma once
namespace wt {
class Game;
void loadScenario(Game& game);  // SCENARIO
void goalCheck(Game& game);     // Timer7
}  // namespace wt

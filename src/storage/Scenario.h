#pragma once
namespace wt {
class Game;
// SCENARIO: a player and a goal from a scenario file; the goal is checked
// by the standing rules (goalCheck).
void loadScenario(Game& game);
}  // namespace wt

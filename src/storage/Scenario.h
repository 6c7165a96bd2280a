#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace wt {
class Game;
// SCENARIO: a player and a goal from a scenario file; the goal is checked
// by the standing rules (goalCheck).
void loadScenario(Game& game);
// The same, giving the text of the file it loaded (nullopt when it loaded
// none), for a host that tells how hard the scenario is.
std::optional<std::string> loadScenarioText(Game& game);
// Whether SCENARIO would load the text at all: it holds every item a
// scenario has ("The scenario ... is not a whole scenario" otherwise).
bool isWholeScenario(std::string_view text);
}  // namespace wt

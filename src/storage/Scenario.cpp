#include "storage/Scenario.h"

#include "screens/Game.h"

namespace wt {

// Scenarios come with their own change.
void loadScenario(Game&) {}
void goalCheck(Game&) {}

}  // namespace wt

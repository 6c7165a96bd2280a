#include "matchday/CareerEnd.h"

#include "matchday/MatchDay.h"
#include "screens/Game.h"
#include "sheet/Tolerant.h"

namespace wt {

// The career-end checks come with their own change.
void retirementCheck(Game&, Tolerant&, DayContext&) {}
void tailChecks(Game&, Tolerant&, DayContext&) {}

}  // namespace wt

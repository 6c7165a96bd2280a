#include "matchday/OffFieldEvents.h"

#include "matchday/MatchDay.h"
#include "screens/Game.h"
#include "sheet/Tolerant.h"

namespace wt {

// The off-field events come with their own change.
void offFieldEvent(Game&, Tolerant&, DayContext&) {}

}  // namespace wt

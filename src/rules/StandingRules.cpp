#include "rules/StandingRules.h"

#include "screens/Game.h"

namespace wt {

// The standing rules come with their own change.
void boundsRule(Game&) {}
void bankruptcyRule(Game&) {}
void scandalRule(Game&) {}
void valueAndHonoursRule(Game&) {}
void strikeRateRule(Game&) {}

}  // namespace wt

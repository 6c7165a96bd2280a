#include "matchday/MatchDay.h"

#include "screens/Game.h"

namespace wt {

void playMatchDay(Game&)
{
    // The match day comes with its own change.
}

}  // namespace wt

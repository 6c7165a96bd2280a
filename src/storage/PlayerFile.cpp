#include "storage/PlayerFile.h"

#include "screens/Game.h"

namespace wt {

// The player file comes with its own change.
void savePlayer(Game&) {}
void openPlayer(Game&) {}

}  // namespace wt

#include "rules/PlayerActions.h"

#include "screens/Game.h"

namespace wt {

// The player's actions come with their own change.
void training(Game&) {}
void buyBat(Game&) {}
void physio(Game&) {}
void rename(Game&) {}
void retire(Game&) {}

}  // namespace wt

/*
 * Clicks BEGIN and throws unless the main screen is still shown once the click returns.
 */
#include "support/TestGame.h"

#include <stdexcept>

namespace wt::test {

void TestGame::begin()
{
    game.click("UserControl1.Command4");
    if (!game.shown(FormId::MainScreen))
        throw std::logic_error("BEGIN did not show the main screen");
}

}  // namespace wt::test

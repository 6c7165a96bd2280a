#include "career/Career.h"

#include <stdexcept>

#include "career/MainScreen.h"
#include "career/StartPanel.h"
#include "game/Game.h"

namespace wt {

MainScreen& careerOf(Game& game)
{
    auto* main = dynamic_cast<MainScreen*>(&game.screen(FormId::MainScreen));
    if (!main) throw std::logic_error("the main screen is not the career's");
    return *main;
}

const MainScreen& careerOf(const Game& game) { return careerOf(const_cast<Game&>(game)); }

bool careerEnded(const Game& game)
{
    return game.created(FormId::MainScreen) &&
           (!game.commandEnabled(MainScreen::kNextMatch) || careerOf(game).retired);
}

void startNewCareer(Game& game)
{
    Chance& chance = game.chance();
    chance.seed(chance.freshSeed());
    for (FormId form : kAllForms)
        if (form != FormId::StartPanel) game.discard(form);
    game.openScreen(FormId::MainScreen);
}

void offerNewCareer(Game& game) { game.setVisible(StartPanel::kNewCareer, careerEnded(game)); }

}  // namespace wt

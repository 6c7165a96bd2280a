#include "career/Career.h"

#include <stdexcept>
#include <typeinfo>

#include "career/MainScreen.h"
#include "career/StartPanel.h"
#include "game/Game.h"

namespace wt {

MainScreen& careerOf(Game& game)
{
    // Asked after every call, so the exact type is checked rather than cast
    // to: the composition root installs a MainScreen itself.
    Screen& main = game.screen(FormId::MainScreen);
    if (typeid(main) != typeid(MainScreen))
        throw std::logic_error("the main screen is not the career's");
    return static_cast<MainScreen&>(main);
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

void NewCareerOffer::operator()(Game& game)
{
    if (seenFlags_ == game.flagChanges()) return;
    game.setVisible(StartPanel::kNewCareer, careerEnded(game));
    seenFlags_ = game.flagChanges();
}

}  // namespace wt

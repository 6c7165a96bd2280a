/*
 * Answers whether and why a career is over, records its end, and clears the way for the next one.
 * The facts live on the main screen (its end record, its retired flag and the state of NEXT
 * MATCH), so the queries first check that this screen was created. A new career is seeded before
 * its main screen opens, because the set-up there stores that seed and draws the player from it.
 */
#include "career/Career.h"

#include <limits>
#include <stdexcept>
#include <typeinfo>

#include "career/MainScreen.h"
#include "career/StartPanel.h"
#include "game/Game.h"
#include "sheet/Numbers.h"

namespace wt {

MainScreen& mainScreenOf(Game& game)
{
    // Asked after every call, so the exact type is checked rather than cast
    // to: the composition root installs a MainScreen itself.
    Screen& main = game.screen(FormId::MainScreen);
    if (typeid(main) != typeid(MainScreen))
        throw std::logic_error("the main screen is not the career's");
    return static_cast<MainScreen&>(main);
}

const MainScreen& mainScreenOf(const Game& game) { return mainScreenOf(const_cast<Game&>(game)); }

bool careerEnded(const Game& game)
{
    return game.created(FormId::MainScreen) &&
           (!game.commandEnabled(MainScreen::kNextMatch) || mainScreenOf(game).retired);
}

std::optional<Ending> careerEnding(const Game& game)
{
    if (!game.created(FormId::MainScreen)) return std::nullopt;
    const MainScreen& main = mainScreenOf(game);
    // An end for good outranks retirement if both are set.
    if (main.end) return main.end->why;
    if (main.retired) return Ending::Retired;
    return std::nullopt;
}

CareerFigures careerFigures(const Game& game)
{
    const PlayerSheet& s = game.sheet();
    auto figure = [](const Field& f) {
        return tryReadDouble(f).value_or(std::numeric_limits<double>::quiet_NaN());
    };
    // The order must follow the members of CareerFigures: all are doubles, so a swap would still
    // compile.
    return {figure(s.matches), figure(s.runs),    figure(s.average), figure(s.hundreds),
            figure(s.fifties), figure(s.highest), figure(s.money)};
}

void recordEnd(Game& game, Ending why)
{
    MainScreen& main = mainScreenOf(game);
    // After a sacking is recorded, the bankruptcy that follows returns here and the sacking
    // stands.
    if (main.end) return;
    const auto matches = tryReadDouble(game.sheet().matches);
    // A match count that cannot be read is stored as 0, for which endNotice tells no count.
    main.end = EndOfCareer{why, matches ? exactWhole(*matches).value_or(0) : 0};
}

void prepareNewCareer(Game& game)
{
    Chance& chance = game.chance();
    chance.seed(chance.freshSeed());
    for (FormId form : kAllForms)
        if (form != FormId::StartPanel) game.discard(form);
}

void startNewCareer(Game& game)
{
    prepareNewCareer(game);
    game.openScreen(FormId::MainScreen);
}

void NewCareerOffer::operator()(Game& game)
{
    // seenFlags_ starts empty and an empty optional equals no number, so the first call always
    // looks.
    if (seenFlags_ == game.flagChanges()) return;
    game.setVisible(StartPanel::kNewCareer, careerEnded(game));
    // Read again after setVisible, so that a change made by that call counts as seen.
    seenFlags_ = game.flagChanges();
}

}  // namespace wt

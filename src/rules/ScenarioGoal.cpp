#include <cstdint>
#include <optional>
#include <string_view>

#include "career/Career.h"
#include "career/MainScreen.h"
#include "game/Game.h"
#include "game/Readable.h"
#include "rules/StandingRules.h"
#include "sheet/Errors.h"
#include "sheet/Numbers.h"
#include "sheet/PlayerSheet.h"

// The scenario's goal: SCENARIO loads a player, the kind of figure to raise
// (`thing`) and its target (`scoree`), and starts Timer7; this rule ends the
// career with the scenario's win message once the figure reaches the target.

namespace wt {
namespace {

// A goal figure or target as the goal check reads it: as a 16-bit whole
// number, or, when it has grown beyond 16 bits (a wealth goal of 40000), as
// the whole number it is, so that such a goal is neither out of reach nor
// able to stop the check. nullopt for text that is no number at all; that
// figure then meets no goal, and the other kinds are still tested.
std::optional<std::int64_t> goalFigure(std::string_view text)
{
    if (auto v = tryReadInt16(text)) return *v;
    try {
        return readWhole(text);
    } catch (const ReadFailure&) {
        return std::nullopt;
    }
}

void winSequence(Game& game)
{
    recordEnd(game, Ending::ScenarioWon);
    game.message(readable(game.sheet().win.text(), kReadableMessageLength));
    game.message("Refresh Willowtide to Play Again!");
    game.hide(FormId::MainScreen);
    game.setEnabled(MainScreen::kNextMatch, false);
    game.setTimerEnabled(TimerId::GoalCheck, false);
}

}  // namespace

// Reads its six figures on every tick and tests the kinds in a fixed order.
// It only reads the sheet until a goal is met, and the win sequence stops its
// timer, so a tick on an unchanged sheet never does anything.
void goalCheck(Game& game)
{
    const PlayerSheet& s = game.sheet();
    const auto average = goalFigure(s.average);
    const auto runs = goalFigure(s.runs);
    const auto hundreds = goalFigure(s.hundreds);
    const auto fifties = goalFigure(s.fifties);
    const auto money = goalFigure(s.money);
    const auto target = goalFigure(s.scoree);

    auto meets = [&](const char* kind, const std::optional<std::int64_t>& figure) {
        return textEquals(s.thing, kind) && figure && target && *figure >= *target;
    };
    auto meetsMatches = [&] {
        if (!textEquals(s.thing, "Matches") || !target) return false;
        const auto matches = tryReadDouble(s.matches);
        return matches && *matches >= static_cast<double>(*target);
    };
    if (meets("Average", average) || meets("Runs", runs) || meets("Money", money) ||
        meets("Hundreds", hundreds) || meets("Fifties", fifties) || meetsMatches())
        winSequence(game);
}

}  // namespace wt

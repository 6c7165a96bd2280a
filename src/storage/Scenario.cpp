#include "storage/Scenario.h"

#include <iterator>
#include <optional>
#include <string>

#include "screens/Game.h"
#include "sheet/Errors.h"
#include "sheet/Numbers.h"
#include "sheet/PlayerSheet.h"
#include "storage/Files.h"
#include "storage/QuotedItems.h"

namespace wt {
namespace {

constexpr std::size_t kItemCount = 20;

// Items 1 to 14 go onto the sheet as they stand; runs and balls come
// before money here, unlike the player file.
using S = PlayerSheet;
Field PlayerSheet::*const kPlayerItems[14] = {
    &S::namess, &S::age,  &S::matches, &S::highest, &S::average, &S::hundreds, &S::fifties,
    &S::runs,   &S::balls, &S::money,  &S::fitness, &S::bat,     &S::pop,      &S::happy,
};
// The rest, 0-based.
constexpr std::size_t kDrugs = 14, kIntro = 15, kWin = 16, kKind = 18, kTarget = 19;

void fail(Game& game, const std::string& text) { game.message(text, kProgramTitle, Icon::Error); }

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
    game.message(game.sheet().win.text());
    game.message("Refresh Willowtide to Play Again!");
    game.hide(FormId::Form1);
    game.setEnabled("Form1.Command3", false);
    game.setTimerEnabled(TimerId::Timer7, false);
}

}  // namespace

void loadScenario(Game& game)
{
    const auto path = game.chooseFile(FileMode::Open, "Load WLT Scenario", "*.SCR");
    if (!path) return;  // cancelled: no effect

    // The file is read whole before anything else happens, so a file that
    // cannot be read or ends early leaves the sheet and the mode as they were.
    std::string error;
    const auto contents = game.files().read(*path, error);
    if (!contents) {
        fail(game, "The scenario " + *path + " could not be opened: " + error + ".");
        return;
    }
    const auto read = readItems(*contents, kItemCount);
    if (!read) {
        fail(game, "The scenario " + *path +
                       " is not a whole scenario: it ends before its 20th item. Nothing was "
                       "loaded.");
        return;
    }
    const std::vector<std::string>& items = *read;

    game.message("Loading " + *path + "...");
    PlayerSheet& s = game.sheet();
    for (std::size_t k = 0; k < std::size(kPlayerItems); ++k) s.*kPlayerItems[k] = items[k];
    game.message(items[kIntro]);
    // The name is the one just loaded.
    game.message("To Win The Scenario you need to get " + s.namess.text() + "'s " + items[kKind] +
                 " to " + items[kTarget]);
    if (textEquals(items[kDrugs], "Yes")) s.ondrugs = "1";
    s.thing = items[kKind];
    s.scoree = items[kTarget];
    game.setTimerEnabled(TimerId::Timer7, true);
    s.win = items[kWin];
    game.setEnabled("Form1.Command8", false);
    game.setEnabled("Form1.Command6", false);
    game.setEnabled("Form1.Command7", false);
    game.message("The Ability To Save, Open, And View Records Are Disabled In Scenario Mode!");
}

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

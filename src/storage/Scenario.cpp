#include "storage/Scenario.h"

#include <iterator>
#include <optional>
#include <string>

#include "career/MainScreen.h"
#include "game/Game.h"
#include "game/Readable.h"
#include "sheet/Numbers.h"
#include "sheet/PlayerSheet.h"
#include "storage/ItemFile.h"
#include "storage/QuotedItems.h"

namespace wt {
namespace {

constexpr std::size_t kItemCount = 20;

// Items 1 to 14 go onto the sheet as they stand; runs and balls come
// before money here, unlike the player file.
using S = PlayerSheet;
Field PlayerSheet::*const kPlayerItems[14] = {
    &S::namess, &S::age,   &S::matches, &S::highest, &S::average, &S::hundreds, &S::fifties,
    &S::runs,   &S::balls, &S::money,   &S::fitness, &S::bat,     &S::pop,      &S::happy,
};
// The rest, 0-based.
constexpr std::size_t kDrugs = 14, kIntro = 15, kWin = 16, kKind = 18, kTarget = 19;

}  // namespace

bool isWholeScenario(std::string_view text) { return readItems(text, kItemCount).has_value(); }

void loadScenario(Game& game) { loadScenarioText(game); }

std::optional<std::string> loadScenarioText(Game& game)
{
    const auto path = game.chooseFile(FileMode::Open, "Load WLT Scenario", "*.SCR");
    if (!path) return std::nullopt;  // cancelled: no effect

    // The file is read whole before anything else happens, so a file that
    // cannot be read or ends early leaves the sheet and the mode as they were.
    std::string text;
    const auto read = readItemFile(
        game, *path,
        {.subject = "The scenario ", .completeName = "a whole scenario", .items = kItemCount},
        &text);
    if (!read) return std::nullopt;
    const std::vector<std::string>& items = *read;

    game.message("Loading " + readable(*path) + "...");
    PlayerSheet& s = game.sheet();
    for (std::size_t k = 0; k < std::size(kPlayerItems); ++k) s.*kPlayerItems[k] = items[k];
    game.message(readable(items[kIntro], kReadableMessageLength));
    // The name is the one just loaded.
    game.message("To Win The Scenario you need to get " + readable(s.namess.text()) + "'s " +
                 readable(items[kKind]) + " to " + readable(items[kTarget]));
    if (textEquals(items[kDrugs], "Yes")) s.ondrugs = "1";
    s.thing = items[kKind];
    s.scoree = items[kTarget];
    game.setTimerEnabled(TimerId::GoalCheck, true);
    s.win = items[kWin];
    game.setEnabled(MainScreen::kRecords, false);
    game.setEnabled(MainScreen::kSave, false);
    game.setEnabled(MainScreen::kOpen, false);
    game.message("The Ability To Save, Open, And View Records Are Disabled In Scenario Mode!");
    return text;
}

}  // namespace wt

#pragma once
// The kept career's file: the whole career in one JSON document of our own,
// with a version and a check over its content, so that a file changed by
// hand (or cut short) is refused instead of taken up.
//
// It holds every field of the sheet, hidden ones too, the History list,
// which commands and timers of the main screen are enabled and how far each
// timer is from its next tick, whether the career has ended, the career's
// seed and the chance source's state: a career taken up from it goes on
// with the same draws as one that was never left.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/Game.h"

namespace wt {

struct KeptCareer {
    // Every field of the sheet by its name, in the sheet's order.
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<std::string> history;
    Game::ScreenState mainScreen;
    bool ended = false;
    std::uint64_t seed = 0;
    std::string chance;  // the chance source's state, as Chance::state() gives it

    bool operator==(const KeptCareer&) const;
};

inline constexpr int kKeptCareerVersion = 1;

// The career the game holds now (its main screen must exist).
KeptCareer takeCareer(const Game& game);
// Puts a kept career onto a game whose main screen does not exist yet: the
// screen is created as it was left, without a new career's set-up.
void restoreCareer(Game& game, const KeptCareer& career);

// The file's text.
std::string keptText(const KeptCareer& career);
// The career a file's text holds, checked against the game's own names (the
// sheet's fields, the main screen's commands and timers); nullopt with the
// reason in `why` ("it has been changed outside the game").
std::optional<KeptCareer> readKept(std::string_view text, const Game& game, std::string& why);

}  // namespace wt

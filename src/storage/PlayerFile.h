#pragma once
// The player file: SAVE writes the sheet as one line of 27 quoted items,
// OPEN reads it back and refuses a file whose check number no longer fits
// its figures.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace wt {
class Game;
class PlayerSheet;

void savePlayer(Game& game);  // SAVE
void openPlayer(Game& game);  // OPEN

// The path SAVE writes to: as chosen, with ".wlt" added when the file's name
// has no extension of its own.
std::string withPlayerExtension(std::string path);

// The eight figures the check number covers, in the order checkNumber takes
// their texts.
inline constexpr std::array<const char*, 8> kCheckFields = {
    "matches", "average", "hundreds", "fifties", "money", "runs", "skill", "value"};

// The check number of these eight texts (in kCheckFields order), worked out
// in double and rounded to single; nullopt when a text is no number or the
// result does not fit a single.
std::optional<float> checkNumber(const std::array<std::string_view, 8>& texts);
// The same from the sheet's eight fields.
std::optional<float> checkNumber(const PlayerSheet& sheet);

}  // namespace wt

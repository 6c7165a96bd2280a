#pragma once
// Reading a file the player chose (a player file, a scenario): the whole
// file, then its first items. What goes wrong is told in one error box, and
// nothing else happens.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace wt {

class Game;

struct ItemFile {
    const char* subject;       // how the messages name it: "The file ", "The scenario "
    const char* completeName;  // what it is not when it ends early: "a whole player file"
    std::size_t items;         // how many items it must hold
};

// The first `kind.items` items of the file at `path`, or nullopt once the
// error box has said why not. With `text`, the file's whole text goes there.
std::optional<std::vector<std::string>> readItemFile(Game& game, const std::string& path,
                                                     const ItemFile& kind,
                                                     std::string* text = nullptr);

// An error box for a file that cannot be used, under the program's title.
void fileError(Game& game, const std::string& text);

}  // namespace wt

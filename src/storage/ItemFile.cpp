/*
 * Reads a chosen file and splits off its leading items, reporting either failure, an unreadable
 * file or too few items, through fileError. The caller gets nullopt only after the box has been
 * shown, so it can simply return.
 */
#include "storage/ItemFile.h"

#include "game/Game.h"
#include "game/Readable.h"
#include "storage/QuotedItems.h"

namespace wt {

void fileError(Game& game, const std::string& text)
{
    game.message(text, kProgramTitle, Icon::Error);
}

std::optional<std::vector<std::string>> readItemFile(Game& game, const std::string& path,
                                                     const ItemFile& kind, std::string* text)
{
    std::string error;
    const auto contents = game.files().read(path, error);
    if (!contents) {
        fileError(game, kind.subject + readable(path) + " could not be opened: " + error + ".");
        return std::nullopt;
    }
    auto items = readItems(*contents, kind.items);
    if (!items) {
        fileError(game, kind.subject + readable(path) + " is not " + kind.completeName +
                            ": it ends before its " + std::to_string(kind.items) +
                            "th item. Nothing was loaded.");
        return std::nullopt;
    }
    // Filled only on success; after a failure the caller's string is unchanged.
    if (text) *text = *contents;
    return items;
}

}  // namespace wt

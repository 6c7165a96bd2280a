#include "records/RecordsScreen.h"

#include "game/FileSystem.h"
#include "game/Game.h"
#include "sheet/Errors.h"
#include "sheet/Numbers.h"
#include "storage/DataFolder.h"

namespace wt {
namespace {

const CommandRow kCommands[] = {
    {RecordsScreen::kUpdate.name, "UPDATE", "Update Records"},
    {RecordsScreen::kExit.name, "EXIT", "Exit Records"},
    {RecordsScreen::kInternet.name, "INTERNET",
     "Submits Your Records To The \"Online Record Book\""},
};

}  // namespace

RecordsScreen::RecordsScreen(std::uint64_t* changes) : Screen(FormId::RecordBook, kCaption)
{
    add({.name = "title", .kind = Kind::Label, .caption = kTitle});
    for (std::size_t k = 0; k < kRecordCount; ++k) {
        const RecordRow& row = recordRows()[k];
        const std::string n = std::to_string(k + 1);
        names_[k] = std::make_unique<Field>(changes, kDefaultHolder);
        scores_[k] = std::make_unique<Field>(changes, row.defaultValue);
        add({.name = "heading" + n,
             .kind = Kind::Label,
             .caption = row.caption,
             .tooltip = row.tooltip});
        add({.name = "name" + n, .kind = Kind::Label, .text = names_[k].get()});
        add({.name = "score" + n, .kind = Kind::Label, .text = scores_[k].get()});
    }
    addCommands(kCommands);
    bind(kUpdate.name, [this](Game& game) { update(game); });
    bind(kExit.name, [](Game& game) { game.hide(FormId::RecordBook); });
    bind(kInternet.name, [](Game& game) { game.openScreen(FormId::RecordSubmission); });
    // The record book's write only has work when the book changed or the
    // file changed outside; the desktop host wakes it on a change of the
    // file too (RecordBookWatch), so it need not poll every 5 ms.
    addTimer({TimerId::RecordBookWrite, "Timer1", 5, true, true,
              [this](Game& game) { keepFile(game); }});
}

Book RecordsScreen::book() const
{
    Book b;
    for (std::size_t k = 0; k < kRecordCount; ++k) {
        b.holders[k] = names_[k]->text();
        b.values[k] = scores_[k]->text();
    }
    return b;
}

void RecordsScreen::discard()
{
    const Book fresh = defaultBook();
    for (std::size_t k = 0; k < kRecordCount; ++k) {
        *names_[k] = fresh.holders[k];
        *scores_[k] = fresh.values[k];
    }
    lineKnown_ = false;
    line_.clear();
}

std::string RecordsScreen::bookPath() const
{
    if (!path_.empty()) return path_;
    if (defaultPath_.empty()) defaultPath_ = defaultBookPath();
    return defaultPath_;
}

void RecordsScreen::setUp(Game& game) { takeBook(game, true); }

void RecordsScreen::update(Game& game) { takeBook(game, false); }

void RecordsScreen::takeBook(Game& game, bool atSetUp)
{
    std::string error;
    const std::optional<std::string> text = game.files().read(bookPath(), error);
    if (!text) throw GameError("the record book cannot be read: " + error);
    const std::optional<StoredBook> stored = readBook(*text);
    if (!stored) throw GameError("the record book holds fewer than 19 items");
    for (std::size_t k = 0; k < kRecordCount; ++k) {
        *names_[k] = stored->book.holders[k];
        *scores_[k] = stored->book.values[k];
    }
    // Only the values feed the check: a holder's name changed by hand is
    // accepted, a value changed by hand is not.
    if (checkNumber(book().values) != stored->check) {
        if (atSetUp) game.hide(FormId::RecordBook);  // this showing ends before it starts
        game.message(kEditedBookMessage);
        game.sheet().money = "0";
        for (auto& score : scores_) *score = "0";
    }
    compareWithPlayer(game);
}

void RecordsScreen::compareWithPlayer(Game& game)
{
    // Every reading is made before any record changes, so a figure that
    // cannot be read leaves the whole book as it was.
    const PlayerSheet& sheet = game.sheet();
    std::array<std::int16_t, kRecordCount> figures{};
    std::array<std::int16_t, kRecordCount> records{};
    for (std::size_t k = 0; k < kRecordCount; ++k)
        figures[k] = readInt16(sheet.*recordRows()[k].figure);
    for (std::size_t k = 0; k < kRecordCount; ++k) records[k] = readInt16(*scores_[k]);
    for (std::size_t k = 0; k < kRecordCount; ++k) {
        if (figures[k] >= records[k]) {  // a tie goes to the current player
            *scores_[k] = formatInt(figures[k]);
            *names_[k] = sheet.namess.text();
        }
    }
}

void RecordsScreen::keepFile(Game& game)
{
    // The labels give the line; a value the check cannot read stops the
    // write (the dispatcher ends the tick) and the file keeps what it held.
    if (!lineKnown_ || lineChanges_ != game.changes()) {
        line_ = bookLine(book());
        lineChanges_ = game.changes();
        lineKnown_ = true;
    }
    // A small read each tick instead of a write: the file is rewritten only
    // when it differs from the screen (changed here, or deleted or edited
    // from outside). A write that fails (a read-only folder, a full disk) is
    // tried again at the next tick, without a box: a box every 5 ms would
    // make the game unusable, and the old file stays whole meanwhile.
    FileSystem& files = game.files();
    const std::string path = bookPath();
    if (path.empty()) return;  // no home folder known: nowhere to keep it
    std::string error;
    if (const auto onDisk = files.read(path, error); onDisk && *onDisk == line_) return;
    if (!files.makeFolders(folderOf(path), error)) return;
    files.writeAtomically(path, line_, error);
}

}  // namespace wt

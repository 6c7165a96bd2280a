#include "records/RecordsScreen.h"

#include <iterator>
#include <stdexcept>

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

// Each record's three labels, by record.
constexpr const char* kHeadingNames[] = {"heading1", "heading2", "heading3", "heading4", "heading5",
                                         "heading6", "heading7", "heading8", "heading9"};
constexpr const char* kHolderNames[] = {"name1", "name2", "name3", "name4", "name5",
                                        "name6", "name7", "name8", "name9"};
constexpr const char* kValueNames[] = {"score1", "score2", "score3", "score4", "score5",
                                       "score6", "score7", "score8", "score9"};
static_assert(std::size(kHeadingNames) == kRecordCount && std::size(kHolderNames) == kRecordCount &&
              std::size(kValueNames) == kRecordCount);

Control recordLabel(const char* const (&names)[kRecordCount], int k)
{
    if (k < 1 || k > static_cast<int>(kRecordCount))
        throw std::logic_error("no record " + std::to_string(k));
    return {FormId::RecordBook, names[k - 1]};
}

// A path as a message shows it: a control character (a line break in a
// folder's name, say) is written as \xNN instead of breaking the box.
std::string shown(const std::string& path)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if (c >= 0x20 && c != 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

std::string cannotRead(const std::string& path, const std::string& error)
{
    return "The record book " + shown(path) + " cannot be read: " + error +
           ". It is left as it is, and the records are not saved until it can be read.";
}

std::string notABook(const std::string& path)
{
    return "The record book " + shown(path) +
           " holds fewer than 19 items. It is left as it is, and the records are not saved "
           "until it is mended or removed.";
}

std::string cannotWrite(const std::string& path, const std::string& error)
{
    return "The record book could not be saved to " + shown(path) + ": " + error +
           ". The game tries again every second.";
}

}  // namespace

Control RecordsScreen::headingOf(int k) { return recordLabel(kHeadingNames, k); }
Control RecordsScreen::holderOf(int k) { return recordLabel(kHolderNames, k); }
Control RecordsScreen::valueOf(int k) { return recordLabel(kValueNames, k); }

RecordsScreen::RecordsScreen() : Screen(FormId::RecordBook, kCaption)
{
    add({.name = kTitleLabel.name, .kind = Kind::Label, .caption = kTitle});
    for (std::size_t k = 0; k < kRecordCount; ++k) {
        const RecordRow& row = recordRows()[k];
        names_[k] = &field(kDefaultHolder);
        scores_[k] = &field(row.defaultValue);
        add({.name = kHeadingNames[k],
             .kind = Kind::Label,
             .caption = row.caption,
             .tooltip = row.tooltip});
        add({.name = kHolderNames[k], .kind = Kind::Label, .text = names_[k]});
        add({.name = kValueNames[k], .kind = Kind::Label, .text = scores_[k]});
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
    trouble_.clear();
    retryAt_ = 0;
    wasShown_ = false;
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
    FileSystem& files = game.files();
    const std::string path = bookPath();
    std::string error;
    const std::optional<std::string> text = files.read(path, error, kLargestBook);
    if (!text) {
        // Only a missing book goes by without a word: the write makes it.
        if (!files.missing(path)) holdBack(game, cannotRead(path, error));
        throw GameError("the record book cannot be read: " + error);
    }
    const std::optional<StoredBook> stored = readBook(*text);
    if (!stored) {
        holdBack(game, notABook(path));
        throw GameError("the record book holds fewer than 19 items");
    }
    for (std::size_t k = 0; k < kRecordCount; ++k) {
        *names_[k] = stored->book.holders[k];
        *scores_[k] = stored->book.values[k];
    }
    // Only the values feed the check: a holder's name changed by hand is
    // accepted, a value changed by hand is not. Values too large for the
    // check to be worked out are never taken for a book the game wrote.
    bool edited = true;
    try {
        edited = checkNumber(book().values) != stored->check;
    } catch (const Overflow&) {
    }
    if (edited) {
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
            scores_[k]->setInt(figures[k]);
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
    const std::string path = bookPath();
    if (path.empty()) return;  // no home folder known: nowhere to keep it
    const bool shownNow = game.shown(FormId::RecordBook);
    if (shownNow && !wasShown_) retryAt_ = 0;  // opened again: look at once
    wasShown_ = shownNow;
    if (game.now() < retryAt_) return;

    // A small read each tick instead of a write: the file is rewritten only
    // when it differs from the screen (changed here, or deleted or edited
    // from outside). A file that is there but cannot be read, or holds no
    // book, is someone's and is never replaced; a write that fails (a
    // read-only folder, a full disk) is said once and tried again a second
    // later, the old file whole meanwhile.
    FileSystem& files = game.files();
    // Nothing changed on the screen nor on the disk since the file was last
    // found right: no need to open it.
    const std::optional<FileSystem::Stamp> stamp = files.stamp(path);
    if (stamp && stamp == confirmedStamp_ && line_ == confirmedLine_) return;
    confirmedStamp_.reset();
    std::string error;
    const std::optional<std::string> onDisk = files.read(path, error, kLargestBook);
    if (onDisk && *onDisk == line_) {
        trouble_.clear();
        confirmedLine_ = line_;
        confirmedStamp_ = stamp;
        return;
    }
    if (!onDisk && !files.missing(path)) return holdBack(game, cannotRead(path, error));
    if (onDisk) {
        const std::optional<StoredBook> stored = readBook(*onDisk);
        if (!stored) return holdBack(game, notABook(path));
        // Another game (a second program, a second tab) wrote a book of its
        // own meanwhile: the book never goes backwards, each record is kept
        // where it is the better.
        if (takeBetter(*stored)) {
            line_ = bookLine(book());
            lineChanges_ = game.changes();
            if (*onDisk == line_) return;
        }
    }
    if (!files.makeFolders(folderOf(path), error) || !files.writeAtomically(path, line_, error))
        return holdBack(game, cannotWrite(path, error));
    trouble_.clear();
}

bool RecordsScreen::takeBetter(const StoredBook& other)
{
    // Only a book the game wrote: one edited by hand merges nothing.
    try {
        if (checkNumber(other.book.values) != other.check) return false;
    } catch (const GameError&) {
        return false;
    }
    bool changed = false;
    for (std::size_t k = 0; k < kRecordCount; ++k) {
        const auto theirs = tryReadDouble(other.book.values[k]);
        const auto ours = tryReadDouble(*scores_[k]);
        if (!theirs || (ours && *theirs <= *ours)) continue;
        *names_[k] = other.book.holders[k];
        *scores_[k] = other.book.values[k];
        changed = true;
    }
    return changed;
}

void RecordsScreen::holdBack(Game& game, const std::string& why)
{
    retryAt_ = game.now() + 1000;
    if (why == trouble_) return;  // said already
    trouble_ = why;
    game.message(why, kProgramTitle, Icon::Error);
}

}  // namespace wt

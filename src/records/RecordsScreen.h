#pragma once
// The record book screen: nine records, each a holder label and a value
// label. The labels are the book; there is no other copy.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/FileSystem.h"
#include "game/Screen.h"
#include "records/RecordBook.h"
#include "sheet/Field.h"

namespace wt {

class RecordsScreen : public Screen {
public:
    RecordsScreen();
    static constexpr const char* kCaption = "Willowtide RECORDS";
    static constexpr const char* kTitle = "ONE-DAY INTERNATIONAL CRICKET RECORDS";

    static constexpr Control kUpdate{FormId::RecordBook, "Command2"};
    static constexpr Control kExit{FormId::RecordBook, "Command1"};
    static constexpr Control kInternet{FormId::RecordBook, "Command3"};
    static constexpr Control kTitleLabel{FormId::RecordBook, "title"};
    // Record k (1..9): its caption `headingk`, holder `namek` and value `scorek`.
    static Control headingOf(int k);
    static Control holderOf(int k);
    static Control valueOf(int k);

    // Record k (1..9): holder `namek`, value `scorek`.
    Field& holder(int k) { return *names_[static_cast<std::size_t>(k - 1)]; }
    Field& value(int k) { return *scores_[static_cast<std::size_t>(k - 1)]; }
    const Field& holder(int k) const { return *names_[static_cast<std::size_t>(k - 1)]; }
    const Field& value(int k) const { return *scores_[static_cast<std::size_t>(k - 1)]; }
    Book book() const;

    // Takes the book from its file and compares the player with it. Stops
    // (throws GameError) at a step that fails: a file that is missing, one
    // that is there but cannot be read or holds no book (told in a box), a
    // value the check cannot read, a figure or value readInt16 cannot read;
    // what the steps before it did stays done.
    void setUp(Game& game) override;
    void discard() override;

    // UPDATE: the book from the file again, then the comparison; the screen
    // stays shown even when the book was edited.
    void update(Game& game);
    // The player becomes the holder of every record he equals or beats.
    void compareWithPlayer(Game& game);
    // The periodic write: the file is made to hold what the screen holds.
    // Only a missing file or a book the game can read is ever replaced.
    void keepFile(Game& game);

    // Where the book lives; tests may point it elsewhere.
    std::string bookPath() const;
    void setBookPath(std::string path) { path_ = std::move(path); }

    // A real book is about 200 bytes; a file larger than this is no book.
    static constexpr std::size_t kLargestBook = 64 * 1024;

private:
    void takeBook(Game& game, bool atSetUp);
    // The file cannot be used for now: say why, once, and leave it alone for
    // a second (or until the screen is opened again).
    void holdBack(Game& game, const std::string& why);
    // Takes each record of another game's book that is better than this one's;
    // true when one was taken.
    bool takeBetter(const StoredBook& other);

    std::array<Field*, kRecordCount> names_{};
    std::array<Field*, kRecordCount> scores_{};
    std::string path_;
    mutable std::string defaultPath_;  // looked up once: the write asks every tick
    // The line the labels give, kept while nothing in the game changes.
    std::string line_;
    std::uint64_t lineChanges_ = 0;
    bool lineKnown_ = false;
    // What keeps the file from being written, as told; empty when nothing does.
    std::string trouble_;
    std::int64_t retryAt_ = 0;  // the game's clock
    bool wasShown_ = false;
    // The line last found on the disk as the screen shows it, and the
    // file's stamp then: while both stand, the periodic check need not
    // open the file.
    std::string confirmedLine_;
    std::optional<FileSystem::Stamp> confirmedStamp_;
};

}  // namespace wt

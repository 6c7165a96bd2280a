#pragma once
// The record book: its nine records, its file and the check number that
// tells a book edited by hand from one the game wrote.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "sheet/PlayerSheet.h"

namespace wt {

inline constexpr std::size_t kRecordCount = 9;

struct RecordRow {
    const char* caption;         // the row's caption on the screen
    const char* tooltip;         // the caption's tooltip, as the game words it
    Field PlayerSheet::*figure;  // the player's figure compared with the record
    const char* defaultValue;
};

// Records 1 to 9, top to bottom.
const std::array<RecordRow, kRecordCount>& recordRows();

inline constexpr const char* kDefaultHolder = "Jem Harrowby";
inline constexpr const char* kEditedBookMessage =
    "The Record Book Has Been Edited & Will Not Be Opened!";

using RecordTexts = std::array<std::string, kRecordCount>;

// The book as the screen holds it: nine holders and nine values.
struct Book {
    RecordTexts holders;
    RecordTexts values;
};

// The book a new player finds: every record held by kDefaultHolder at its
// row's default value.
Book defaultBook();

// The check number of nine value texts, in formatDouble form. Throws
// ReadFailure when a value cannot be read as a double, and Overflow when the
// values are too large for the check to be finite.
std::string checkNumber(const RecordTexts& values);

// The file's one line: holders 1-6, values 1-6, holders 7-9, values 7-9 and
// the check number. Throws as checkNumber does.
std::string bookLine(const Book& book);

// What a file holds: the book and the check number stored with it, or
// nullopt when it holds fewer than 19 items.
struct StoredBook {
    Book book;
    std::string check;
};
std::optional<StoredBook> readBook(std::string_view text);

// The book's one place per user: $XDG_DATA_HOME/willowtide/wlt.wlt, or
// ~/.local/share/willowtide/wlt.wlt when XDG_DATA_HOME is unset, empty or
// relative.
// Empty when neither that nor a home folder is known.
std::string defaultBookPath();

}  // namespace wt

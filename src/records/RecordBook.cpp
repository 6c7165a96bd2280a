#include "records/RecordBook.h"

#include <cmath>
#include <vector>

#include "sheet/Errors.h"
#include "sheet/Numbers.h"
#include "storage/DataFolder.h"
#include "storage/QuotedItems.h"

namespace wt {

const std::array<RecordRow, kRecordCount>& recordRows()
{
    static const std::array<RecordRow, kRecordCount> rows = {{
        {"HIGHEST SCORE", "Highest Score", &PlayerSheet::highest, "1"},
        {"BEST AVERAGE", "Bets Average", &PlayerSheet::average, "8"},
        {"MOST 100's", "Most Hundreds", &PlayerSheet::hundreds, "1"},
        {"MOST 50's", "Most Fifties", &PlayerSheet::fifties, "2"},
        {"WEALTHIEST", "Wealthiest Player", &PlayerSheet::money, "70"},
        {"MOST RUNS", "Most Runs", &PlayerSheet::runs, "180"},
        {"BEST S/RATE", "Best Strike Rate", &PlayerSheet::sr, "10"},
        {"MOST N/O's", "Most Nout-Outs", &PlayerSheet::no, "1"},
        {"MOST VALUE", "Most Value", &PlayerSheet::value, "13"},
    }};
    return rows;
}

Book defaultBook()
{
    Book b;
    for (std::size_t k = 0; k < kRecordCount; ++k) {
        b.holders[k] = kDefaultHolder;
        b.values[k] = recordRows()[k].defaultValue;
    }
    return b;
}

std::string checkNumber(const RecordTexts& values)
{
    // check = 1999 + sum over k = 1..9 of (p_k * v_k + k * v_k * v_k), where
    // v_k is value k read as a double and p_k the k-th odd prime (3, 5, 7,
    // 11, 13, 17, 19, 23, 29), summed in record order in double precision.
    // The squares keep two values from being traded against each other by a
    // simple shift. The default book gives 227908.
    static constexpr double kPrimes[kRecordCount] = {3, 5, 7, 11, 13, 17, 19, 23, 29};
    double check = 1999;
    for (std::size_t k = 0; k < kRecordCount; ++k) {
        const double v = readDouble(values[k]);
        check += kPrimes[k] * v + static_cast<double>(k + 1) * v * v;
    }
    // A value of about 1e154 makes the sum infinite, which no text can
    // stand for: formatted it would read "0", and a hand-made book with the
    // check "0" would pass.
    if (!std::isfinite(check)) throw Overflow("the record values are too large to check");
    return formatDouble(check);
}

namespace {

// The file has no escape: a double quote or a line end inside a name would
// split the line into other items, shift every value and make the next
// reading refuse the whole book as edited. Such a name is stored with an
// apostrophe for the quote and a blank for the line end.
std::string storable(const std::string& holder)
{
    std::string s = holder;
    for (char& c : s) {
        if (c == '"') c = '\'';
        else if (c == '\r' || c == '\n') c = ' ';
    }
    return s;
}

}  // namespace

std::string bookLine(const Book& book)
{
    const std::string check = checkNumber(book.values);
    std::vector<std::string> items;
    items.reserve(19);
    for (std::size_t k = 0; k < 6; ++k) items.push_back(storable(book.holders[k]));
    for (std::size_t k = 0; k < 6; ++k) items.push_back(book.values[k]);
    for (std::size_t k = 6; k < 9; ++k) items.push_back(storable(book.holders[k]));
    for (std::size_t k = 6; k < 9; ++k) items.push_back(book.values[k]);
    items.push_back(check);
    return writeItems(items);
}

std::optional<StoredBook> readBook(std::string_view text)
{
    auto items = readItems(text, 19);
    if (!items) return std::nullopt;
    const std::vector<std::string>& it = *items;
    StoredBook stored;
    for (std::size_t k = 0; k < 6; ++k) {
        stored.book.holders[k] = it[k];
        stored.book.values[k] = it[6 + k];
    }
    for (std::size_t k = 6; k < 9; ++k) {
        stored.book.holders[k] = it[12 + (k - 6)];
        stored.book.values[k] = it[15 + (k - 6)];
    }
    stored.check = it[18];
    return stored;
}

std::string defaultBookPath()
{
    const std::string folder = dataFolder();
    return folder.empty() ? folder : folder + "/wlt.wlt";
}

}  // namespace wt

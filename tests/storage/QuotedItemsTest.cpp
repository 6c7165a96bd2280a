/*
 * Checks the text format under the player and scenario files with plain strings, without a game or
 * a disk. readItems is told how many items to take and gives either that many or nothing; the
 * count, not a line end, stops it. writeItems makes one quoted line that readItems takes back
 * unchanged.
 */
#include <gtest/gtest.h>

#include "storage/QuotedItems.h"

namespace wt {
namespace {

using Items = std::vector<std::string>;

TEST(QuotedItems, ReadsByTheFileRules)
{
    struct Row {
        const char* what;
        std::string text;
        std::size_t count;
        std::optional<Items> want;
    };
    // A carriage return and line feed together end one item, so "c\r\nd" gives "c" and "d" with no
    // empty item between.
    const Row rows[] = {
        {"quotes keep commas and are lost", "\"Smith, J.\",\"20\"\r\n", 2,
         Items{"Smith, J.", "20"}},
        {"empty quoted items", "\"\",\"\",\"x\"\r\n", 3, Items{"", "", "x"}},
        {"blanks before an item are skipped", "  \"a\",\t b,  \"c\"", 3, Items{"a", "b", "c"}},
        {"unquoted items end at a comma or a line end", "a b,c\r\nd\ne\rf", 5,
         Items{"a b", "c", "d", "e", "f"}},
        {"text after a closing quote is dropped", "\"x\"junk,\"y\" \r\n", 2, Items{"x", "y"}},
        {"whatever follows the last item is not read", "\"a\",\"b\",\"c\"\r\n\"d\"\r\n", 2,
         Items{"a", "b"}},
        {"items over several lines", "\"R.Halvern\"\r\n20,\"intro, two\"\r\nYes\r\n", 4,
         Items{"R.Halvern", "20", "intro, two", "Yes"}},
        {"a quote left open runs to the end", "\"open, still\r\nopen", 1,
         Items{"open, still\r\nopen"}},
        {"ends before the last item", "\"a\",\"b\"\r\n", 3, std::nullopt},
        {"ends after a comma", "\"a\",", 2, std::nullopt},
        {"empty text", "", 1, std::nullopt},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(readItems(r.text, r.count), r.want);
    }
}

TEST(QuotedItems, WritesOneQuotedLineThatReadsBack)
{
    // The comma, the empty item and the leading blank survive only because each item is written in
    // quotes.
    const Items items{"Smith, J.", "", "350", " lead"};
    const std::string line = writeItems(items);
    EXPECT_EQ(line, "\"Smith, J.\",\"\",\"350\",\" lead\"\r\n");
    EXPECT_EQ(readItems(line, items.size()), items);
}

}  // namespace
}  // namespace wt

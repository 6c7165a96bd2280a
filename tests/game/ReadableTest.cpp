/*
 * Checks readable() against a table of byte strings, length limits and expected texts: printable
 * UTF-8 stays, control characters and malformed bytes become \xNN escapes, and long texts are cut.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/Readable.h"

namespace wt {
namespace {

TEST(Readable, EscapesControlAndBrokenBytesAndCutsLongTexts)
{
    struct Row {
        const char* what;
        std::string text;
        // Counted in characters, not bytes: two two-byte letters fill a limit of 2, and so do two
        // escaped control bytes.
        std::size_t max;
        // The ellipsis (E2 80 A6) comes on top of the limit: "abcdef" at 3 gives three letters
        // plus it.
        std::string shown;
    };
    // The "controls" row passes its length, 6, because a plain literal would end at the embedded
    // zero byte.
    const Row rows[] = {
        {"plain", "career.wlt", 200, "career.wlt"},
        {"accents stay", "Jos\xC3\xA9 \xE2\x82\xAC", 200, "Jos\xC3\xA9 \xE2\x82\xAC"},
        {"controls", std::string("a\x00\x1F\x7F\tb", 6), 200, "a\\x00\\x1F\\x7F\\x09b"},
        {"line ends", "one\r\ntwo", 200, "one\\x0D\\x0Atwo"},
        {"second controls", "\xC2\x85!", 200, "\\xC2\\x85!"},
        {"stray bytes", "\xFF\xFE\x80z", 200, "\\xFF\\xFE\\x80z"},
        {"cut sequence", "ab\xE2\x82", 200, "ab\\xE2\\x82"},
        {"overlong slash", "\xC0\xAF", 200, "\\xC0\\xAF"},
        {"surrogate", "\xED\xA0\x80", 200, "\\xED\\xA0\\x80"},
        {"cut", "abcdef", 3, "abc\xE2\x80\xA6"},
        {"exactly the length", "abc", 3, "abc"},
        {"cut counts characters", "\xC3\xA9\xC3\xA9\xC3\xA9", 2, "\xC3\xA9\xC3\xA9\xE2\x80\xA6"},
        {"an escape is one character", "\x01\x02\x03", 2, "\\x01\\x02\xE2\x80\xA6"},
        // The record book's messages show a path whole (npos), line breaks escaped.
        {"whole", std::string(300, 'a') + "\n", std::string::npos, std::string(300, 'a') + "\\x0A"},
    };
    for (const Row& r : rows) EXPECT_EQ(readable(r.text, r.max), r.shown) << r.what;
}

}  // namespace
}  // namespace wt

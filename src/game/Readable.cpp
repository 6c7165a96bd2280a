/*
 * Turns text into a form a box can show, within a limit of characters. Plain short ASCII is
 * returned as it is; other text is walked one UTF-8 sequence at a time, each copied or written as
 * \xNN.
 */
#include "game/Readable.h"

#include <algorithm>

#include "game/Utf8.h"

namespace wt {
namespace {

bool isControl(std::string_view character)
{
    const auto b = static_cast<unsigned char>(character[0]);
    if (character.size() == 1) return b < 0x20 || b == 0x7F;
    // U+0080 to U+009F, the second set of control characters.
    return character.size() == 2 && b == 0xC2 && static_cast<unsigned char>(character[1]) < 0xA0;
}

void escapeBytes(std::string& out, std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += "\\x";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    }
}

}  // namespace

std::string readable(std::string_view text, std::size_t maxCharacters)
{
    // The common name: printable ASCII, short enough to show whole.
    if (text.size() <= maxCharacters &&
        std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; }))
        return std::string(text);
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Tested only while text remains, so the ellipsis means something was cut: with a limit of
        // 3, "abcd" gives "abc…".
        if (shown == maxCharacters) {
            out += "\xE2\x80\xA6";  // …
            break;
        }
        const std::size_t n = utf8SequenceLength(text, i);
        // A length of 0 is handled as one stray byte, so the loop still moves on. An escaped
        // character counts once towards the limit, however long its \xNN form.
        const std::string_view character = text.substr(i, n ? n : 1);
        if (!n || isControl(character)) escapeBytes(out, character);
        else out += character;
        ++shown;
        i += character.size();
    }
    return out;
}

}  // namespace wt

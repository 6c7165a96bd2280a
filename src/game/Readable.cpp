#include "game/Readable.h"

#include <algorithm>

namespace wt {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t sequenceLength(std::string_view s)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b = byte(0);
    std::size_t n = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range
    if (b < 0x80) return 1;
    if (b >= 0xC2 && b <= 0xDF) n = 2;
    else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        if (b == 0xE0) lo = 0xA0;  // no overlong forms
        if (b == 0xED) hi = 0x9F;  // no surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        if (b == 0xF0) lo = 0x90;
        if (b == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else return 0;
    if (s.size() < n || byte(1) < lo || byte(1) > hi) return 0;
    for (std::size_t i = 2; i < n; ++i)
        if ((byte(i) & 0xC0) != 0x80) return 0;
    return n;
}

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
        if (shown == maxCharacters) {
            out += "\xE2\x80\xA6";  // …
            break;
        }
        const std::size_t n = sequenceLength(text.substr(i));
        const std::string_view character = text.substr(i, n ? n : 1);
        if (!n || isControl(character)) escapeBytes(out, character);
        else out += character;
        ++shown;
        i += character.size();
    }
    return out;
}

}  // namespace wt

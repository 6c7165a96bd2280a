/*
 * Writes a text as a JSON string literal in one pass, copying multi-byte UTF-8 sequences whole and
 * escaping what cannot stand as it is.
 */
#include "host/script/Json.h"

#include <cstdio>

namespace wt {
namespace {

// Length of the valid UTF-8 sequence starting at s[i], or 0.
std::size_t utf8Length(std::string_view s, std::size_t i)
{
    const auto c = static_cast<unsigned char>(s[i]);
    std::size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
    // A sequence cut off by the end of the text counts as none, so the loop below never reads past
    // it.
    if (len == 0 || i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
    return len;
}

void escape(std::string& out, unsigned code)
{
    // Room for a backslash, 'u', four digits and the closing zero.
    char buf[8];
    std::snprintf(buf, sizeof buf, "\\u%04x", code);
    out += buf;
}

}  // namespace

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"') out += "\\\"";
        else if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c < 0x20 || c == 0x7F) escape(out, c);
        else if (c < 0x80) out += static_cast<char>(c);
        else if (std::size_t len = utf8Length(text, i)) {
            out.append(text.substr(i, len));
            i += len;
            continue;
        } else {
            escape(out, c);
        }
        ++i;
    }
    out += '"';
    return out;
}

}  // namespace wt

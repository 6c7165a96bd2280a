#pragma once
// A text's bytes as hex digits and back: how the kept career and its
// journal keep a text that is not well-formed UTF-8 byte for byte.
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace wt {

inline std::string hexOf(std::string_view bytes)
{
    std::string hex;
    char two[3];
    for (unsigned char c : bytes) {
        std::snprintf(two, sizeof two, "%02x", c);
        hex += two;
    }
    return hex;
}

// Nothing when `hex` is not pairs of hex digits.
inline std::optional<std::string> bytesOfHex(std::string_view hex)
{
    if (hex.size() % 2) return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(hex.data() + i, hex.data() + i + 2, value, 16);
        if (ec != std::errc() || end != hex.data() + i + 2) return std::nullopt;
        bytes += static_cast<char>(value);
    }
    return bytes;
}

}  // namespace wt

#pragma once
// Text from outside (a file's items, its path, a name a file brought) as a
// message box may show it: control characters and bytes that are no UTF-8
// written as \xNN, and a long text cut with an ellipsis. The game keeps the
// text itself unchanged; only what a box says is made readable.
#include <cstddef>
#include <string>
#include <string_view>

namespace wt {

// Enough for any path or item a person means to see in a box.
inline constexpr std::size_t kReadableLength = 200;
// A scenario's own texts (its introduction, its win message) may run longer.
inline constexpr std::size_t kReadableMessageLength = 1000;

std::string readable(std::string_view text, std::size_t maxCharacters = kReadableLength);

}  // namespace wt

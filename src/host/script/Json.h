#pragma once
#include <string>
#include <string_view>

namespace wt {
// A JSON string literal, quotes included. Bytes that are not UTF-8 are
// written as the Latin-1 characters they would be, so the output stays JSON.
std::string jsonString(std::string_view text);
}  // namespace wt

#pragma once
// Texts one after another in one new string, made at once: the messages and
// History lines a match day writes join several pieces each.
#include <initializer_list>
#include <string>
#include <string_view>

namespace wt {

inline std::string join(std::initializer_list<std::string_view> parts)
{
    std::size_t size = 0;
    for (std::string_view p : parts) size += p.size();
    std::string out;
    out.reserve(size);
    for (std::string_view p : parts) out += p;
    return out;
}

}  // namespace wt

#pragma once
// The game's enums are counted from a list of their values, not by hand: the
// count sizes arrays indexed by the enum, so the list must hold each value
// once and in the enum's order. These checks say so where a list or a table
// keyed by the enum is written (in a static_assert).
#include <array>
#include <cstddef>

namespace wt {

template <class Enum, std::size_t N>
constexpr bool inEnumOrder(const std::array<Enum, N>& values)
{
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(values[i]) != i) return false;
    return true;
}

// A table with one row for each value, keyed by the row's `key`.
template <class Row, std::size_t N, class Enum>
constexpr bool inEnumOrder(const Row (&rows)[N], Enum Row::*key)
{
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(rows[i].*key) != i) return false;
    return true;
}

}  // namespace wt

#pragma once
#include <cstdint>
#include <optional>

namespace wt {
// The desktop program: the start panel and, from BEGIN, the game's screens.
int runDesktop(int argc, char** argv, std::optional<std::uint64_t> seed);
}  // namespace wt

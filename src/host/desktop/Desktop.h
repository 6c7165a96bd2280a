#pragma once
#include <cstdint>
#include <optional>

namespace wt {
// The desktop program: the start panel and, from BEGIN, the game's screens.
// Qt is given only the program's name: the command line is the program's own.
int runDesktop(const char* program, std::optional<std::uint64_t> seed);
}  // namespace wt

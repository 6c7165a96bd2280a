#pragma once
// Many careers played with no window, one game a thread, and the report of
// what happened. The entry of `willowtide --simulate N`.
#include <cstdint>
#include <iosfwd>
#include <optional>

#include "sim/SimulationSettings.h"

namespace wt {

class FileSystem;

// Plays the careers the settings ask for and writes the report to `out`.
// The careers are seeded from `seed` (none: one is drawn, and named in the
// report). A problem goes to `err` as one line: a strategy or scenario that
// cannot be read or is none (found before anything is played), a strategy
// line the game cannot carry out, a script that cannot be written (onto
// `files`, the real disk when null). Returns the exit status: 0, or 2 for
// a problem.
int simulate(const SimulationSettings& settings, std::optional<std::uint64_t> seed,
             std::ostream& out, std::ostream& err, FileSystem* files = nullptr);

}  // namespace wt

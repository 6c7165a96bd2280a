#pragma once
// Many careers played with no window, one game a thread, and the report of
// what happened. The entry of `willowtide --simulate N`.
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace wt {

struct SimulationOptions {
    std::uint64_t careers = 0;
    std::optional<std::uint64_t> seed{};  // none: drawn, and named in the report
    unsigned jobs = 0;                    // 0: one a core
    std::int64_t gapMs = 3000;
    std::int64_t capDays = 2000;
    std::optional<std::string> strategy{};  // a file
    std::optional<std::string> scenario{};  // a file
    bool json = false;
    std::optional<std::uint64_t> career{};   // play this career alone ...
    std::optional<std::string> scriptOut{};  // ... and write it as a script here
    bool progress = true;  // a progress bar on standard error, if it is a terminal
};

// Plays the careers and writes the report to `out`; a problem (a file that
// cannot be read, a strategy line the game cannot carry out) goes to `err`.
// Returns the exit status: 0, or 2 for a problem.
int simulate(const SimulationOptions& options, std::ostream& out, std::ostream& err);

}  // namespace wt

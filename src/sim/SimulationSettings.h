#pragma once
// What a simulation is asked to play: the simulator's one set of settings,
// with their defaults and the ranges they may take. The command line reads
// into it (and shows the ranges and defaults in --help), the careers are
// played from it and the report names it.
#include <cstdint>
#include <optional>
#include <string>

namespace wt {

struct SimulationSettings {
    // The most careers one simulation plays: far beyond what a machine plays
    // in a day (about a million a minute on two cores); the report's memory
    // does not grow with their number.
    static constexpr std::uint64_t kMostCareers = 1'000'000'000'000;
    // The most careers played at once, one thread each.
    static constexpr std::uint64_t kMostJobs = 256;
    // The virtual time between two presses: at most an hour, as one wait
    // of the scripted player.
    static constexpr std::int64_t kDefaultGapMs = 3000;
    static constexpr std::int64_t kMostGapMs = 3'600'000;
    // The match days after which a career is stopped: at least one, so a
    // career is played at all, and at most a hundred thousand (a career that
    // is not stopped by the game ends in a few dozen).
    static constexpr std::int64_t kDefaultCapDays = 2000;
    static constexpr std::int64_t kMostCapDays = 100'000;

    std::uint64_t careers = 1;  // 1 to kMostCareers
    unsigned jobs = 0;          // 0: one a processor core
    std::int64_t gapMs = kDefaultGapMs;
    std::int64_t capDays = kDefaultCapDays;
    std::optional<std::string> strategy{};   // a file
    std::optional<std::string> scenario{};   // a file
    bool json = false;                       // the report as JSON
    std::optional<std::uint64_t> career{};   // play this career alone ...
    std::optional<std::string> scriptOut{};  // ... and write it as a script here
    bool progress = true;  // a progress bar on standard error, if it is a terminal
};

}  // namespace wt

#pragma once
// What a simulation tells: how the careers ended, the figures they ended
// with, and a scenario's win rate; as text for people and as JSON for tools.
// Both depend on the careers alone, never on how many were played at once
// or in what order, and the memory they take does not grow with the number
// of careers.
#include <array>
#include <cstdint>

#include "sim/Career.h"
#include "sim/SimulationSettings.h"
#include "sim/Tally.h"

namespace wt {

// Every career of a simulation as the report needs it.
inline constexpr std::size_t kFigureCount = 6;
struct Tally {
    std::uint64_t careers = 0;
    std::array<std::uint64_t, kCareerEndCount> ends{};
    std::array<FigureTally, kFigureCount> figures{};  // matches, runs, average, ...

    void add(const CareerResult& career);
    void add(const Tally& other);
};

// `seed` is the one the careers were seeded from (drawn, when the settings
// have none).
std::string reportText(const SimulationSettings& settings, std::uint64_t seed, const Tally& tally);
std::string reportJson(const SimulationSettings& settings, std::uint64_t seed, const Tally& tally);

}  // namespace wt

#pragma once
// What a simulation tells: how the careers ended, the figures they ended
// with, and a scenario's win rate; as text for people and as JSON for tools.
// Both depend on the careers alone, never on how they were played.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/sim/Career.h"

namespace wt {

struct SimulationSetup {
    std::uint64_t careers = 0;
    std::uint64_t seed = 0;
    std::int64_t gapMs = 3000;
    std::int64_t capDays = 2000;
    std::optional<std::string> strategy{};  // the strategy file's name
    std::optional<std::string> scenario{};  // the scenario file's name
    std::optional<std::uint64_t> career{};  // the one career played
};

// Mean, median and the 10th and 90th percentiles of the figures that could
// be read; the percentiles by nearest rank, the median the middle value (the
// mean of the two middle ones for an even count).
struct Spread {
    std::size_t count = 0;
    double mean = 0, median = 0, p10 = 0, p90 = 0;
};
Spread spreadOf(std::vector<double> values);

// A share with its 95 % Wilson score interval.
struct Rate {
    double share = 0, low = 0, high = 0;
};
Rate wilson(std::uint64_t hits, std::uint64_t total);

std::string reportText(const SimulationSetup& setup, const std::vector<CareerResult>& careers);
std::string reportJson(const SimulationSetup& setup, const std::vector<CareerResult>& careers);

}  // namespace wt

#include "sheet/Chance.h"

#include <chrono>
#include <cmath>
#include <sstream>
#include <string>

#include "sheet/Errors.h"

namespace wt {

Chance::Chance()
    : Chance(
          static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()))
{
}

Chance::Chance(std::uint64_t s) : seed_(s), engine_(s) {}

void Chance::seed(std::uint64_t s)
{
    seed_ = s;
    engine_.seed(s);
}

std::string Chance::state() const
{
    std::ostringstream out;
    out << engine_;
    return out.str();
}

bool Chance::restore(const std::string& state, std::uint64_t seed)
{
    std::istringstream in(state);
    std::mt19937_64 engine;
    if (!(in >> engine)) return false;
    in >> std::ws;
    if (!in.eof()) return false;
    engine_ = engine;
    seed_ = seed;
    return true;
}

int Chance::roll(int n)
{
    if (!scripted_.empty()) {
        int outcome = scripted_.front();
        scripted_.pop_front();
        if (outcome < 1 || outcome > n)
            throw HostAbort("roll " + std::to_string(outcome) + " is outside 1.." +
                            std::to_string(n) + " of the draw roll(" + std::to_string(n) + ")");
        return outcome;
    }
    // u uniform in [0, 1) as the standard library's uniform_real_distribution
    // makes it from one 64-bit draw: the draw as a double, over 2^64, kept
    // below 1; worked out here rather than through the library's general
    // path, which costs more than the rest of a draw.
    double u = static_cast<double>(engine_()) * 0x1p-64;
    if (u >= 1.0) u = std::nextafter(1.0, 0.0);
    int r = static_cast<int>(static_cast<double>(n) * u) + 1;
    return r > n ? n : r;
}

}  // namespace wt

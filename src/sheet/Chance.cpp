#include "sheet/Chance.h"

#include <chrono>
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

int Chance::scriptedRoll(int n)
{
    const int outcome = scripted_.front();
    scripted_.pop_front();
    if (outcome < 1 || outcome > n)
        throw HostAbort("roll " + std::to_string(outcome) + " is outside 1.." + std::to_string(n) +
                        " of the draw roll(" + std::to_string(n) + ")");
    return outcome;
}

}  // namespace wt

/*
 * Seeds the draw source, saves and restores its engine as text, and serves scripted outcomes.
 * Queued outcomes are not part of the saved text, and restoring leaves the queue alone.
 */
#include "sheet/Chance.h"

#include <array>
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
    std::string text;
    // A 64-bit word takes up to 20 digits, plus one space.
    text.reserve(Twister::kWords * 21);
    for (const std::uint64_t w : engine_.words()) {
        text += std::to_string(w);
        text += ' ';
    }
    return text += std::to_string(engine_.place());
}

bool Chance::restore(const std::string& state, std::uint64_t seed)
{
    std::istringstream in(state);
    // Read into locals first, so a failed parse returns before the engine or seed changes.
    std::array<std::uint64_t, Twister::kWords> words;
    for (std::uint64_t& w : words)
        if (!(in >> w)) return false;
    std::uint64_t place = Twister::kWords;  // the words alone: all given out
    if (!(in >> std::ws).eof()) {
        if (!(in >> place)) return false;
        if (!(in >> std::ws).eof()) return false;
    }
    engine_.set(words, place);
    // The text does not hold the seed, so the caller supplies it.
    seed_ = seed;
    return true;
}

// Needs a non-empty queue, which roll checks. The outcome is removed before the range test, so a 7
// queued for roll(5) is used up even though it throws.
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

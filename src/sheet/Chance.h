#pragma once
// The one source of draws. roll(n) gives 1..n, each equally likely: the whole
// part of n * u, plus 1, with u uniform in [0, 1). Seeded from the clock by
// default; seed() makes a run reproducible; script() queues outcomes that the
// next draws give, each checked against its draw's range.
// The game never reseeds it mid-career: one source serves every draw, so a
// seeded or scripted run stays reproducible from its first draw to its last.
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>

#include "sheet/Twister.h"

namespace wt {

class Chance {
public:
    Chance();  // seeded from the clock
    explicit Chance(std::uint64_t seed);

    int roll(int n)
    {
        if (!scripted_.empty()) return scriptedRoll(n);
        // u uniform in [0, 1) as the standard library's uniform_real_distribution
        // makes it from one 64-bit draw: the draw as a double, over 2^64, kept
        // below 1; worked out here rather than through the library's general
        // path, which costs more than the rest of a draw.
        double u = static_cast<double>(engine_()) * 0x1p-64;
        if (u >= 1.0) u = std::nextafter(1.0, 0.0);
        const int r = static_cast<int>(static_cast<double>(n) * u) + 1;
        return r > n ? n : r;
    }
    void seed(std::uint64_t seed);
    // The seed the source was last seeded with (from the clock or seed()).
    std::uint64_t seedValue() const { return seed_; }
    // A seed for a new career, drawn from the source itself: a seeded run
    // gets the same one every time, a clock-seeded one an unforeseeable one.
    std::uint64_t freshSeed() { return engine_(); }

    // The source's whole state as text, and back: a source restored from
    // state() gives the same draws as the one it was taken from. restore
    // leaves the source as it was and returns false on text that is no state.
    // The text is the engine's 312 words and the place of the next, as the
    // desktop has always kept it; the 312 words alone (as the page kept
    // them before) are read as words all given out.
    std::string state() const;
    bool restore(const std::string& state, std::uint64_t seed);
    void script(int outcome) { scripted_.push_back(outcome); }
    std::size_t scriptedLeft() const { return scripted_.size(); }

private:
    int scriptedRoll(int n);  // the next scripted outcome, checked against the draw

    std::uint64_t seed_;
    Twister engine_;
    std::deque<int> scripted_;
};

}  // namespace wt

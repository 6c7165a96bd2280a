#pragma once
// The one source of draws. roll(n) gives 1..n, each equally likely: the whole
// part of n * u, plus 1, with u uniform in [0, 1). Seeded from the clock by
// default; seed() makes a run reproducible; script() queues outcomes that the
// next draws give, each checked against its draw's range.
#include <cstdint>
#include <deque>
#include <random>

namespace wt {

class Chance {
public:
    Chance();  // seeded from the clock
    explicit Chance(std::uint64_t seed);

    int roll(int n);
    void seed(std::uint64_t seed);
    // The places where the game reseeds from the time of day. One uniform
    // source serves every draw, so these are deliberately harmless: a seeded
    // or scripted run stays reproducible across them.
    void reseed() {}
    void script(int outcome) { scripted_.push_back(outcome); }
    std::size_t scriptedLeft() const { return scripted_.size(); }

private:
    std::mt19937_64 engine_;
    std::deque<int> scripted_;
};

}  // namespace wt

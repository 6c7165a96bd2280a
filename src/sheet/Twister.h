#pragma once
// The engine behind every draw: the 64-bit Mersenne twister whose numbers
// the C++ standard fixes (std::mt19937_64), written out here so that its
// state reads and writes as one text whatever C++ library built the game.
// The desktop's library and the page's keep the standard engine's state
// differently (312 words and the place among them, or the 312 words alone),
// so a career kept by one could not go on in the other.
#include <array>
#include <cstddef>
#include <cstdint>

namespace wt {

class Twister {
public:
    static constexpr std::size_t kWords = 312;

    explicit Twister(std::uint64_t seed) { this->seed(seed); }

    void seed(std::uint64_t s)
    {
        x_[0] = s;
        for (std::size_t i = 1; i < kWords; ++i)
            x_[i] = 6364136223846793005ull * (x_[i - 1] ^ (x_[i - 1] >> 62)) + i;
        next_ = kWords;
    }

    std::uint64_t operator()()
    {
        if (next_ >= kWords) refill();
        std::uint64_t z = x_[next_++];
        z ^= (z >> 29) & 0x5555555555555555ull;
        z ^= (z << 17) & 0x71D67FFFEDA60000ull;
        z ^= (z << 37) & 0xFFF7EEE000000000ull;
        return z ^ (z >> 43);
    }

    // The state: the words, and the place of the next one to be given out
    // (kWords or beyond: each has been given, the next draw makes new ones).
    const std::array<std::uint64_t, kWords>& words() const { return x_; }
    std::uint64_t place() const { return next_; }
    void set(const std::array<std::uint64_t, kWords>& words, std::uint64_t place)
    {
        x_ = words;
        next_ = place;
    }

    bool operator==(const Twister&) const = default;

private:
    static constexpr std::size_t kShift = 156;
    static std::uint64_t twist(std::uint64_t upper, std::uint64_t lower, std::uint64_t far)
    {
        const std::uint64_t y = (upper & ~0x7FFFFFFFull) | (lower & 0x7FFFFFFFull);
        return far ^ (y >> 1) ^ ((y & 1) ? 0xB5026F5AA96619E9ull : 0);
    }
    void refill()
    {
        for (std::size_t k = 0; k < kWords; ++k)
            x_[k] = twist(x_[k], x_[(k + 1) % kWords], x_[(k + kShift) % kWords]);
        next_ = 0;
    }

    std::array<std::uint64_t, kWords> x_{};
    std::uint64_t next_ = kWords;
};

}  // namespace wt

#pragma once
// Figures of many careers that come out the same whatever order the careers
// were played in (so whatever number of threads played them), in memory
// that does not grow with their number: the simulator's report and the
// outlook are made of these.
#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace wt {

// The sum of many numbers, exact whatever their order: a fixed-point
// number wide enough for every double (2^-1074 to 2^1024) and 2^64 of them,
// in 32-bit limbs. The mean of a figure thus depends on its values alone,
// not on which job played which career.
class ExactSum {
public:
    void add(double value);
    void add(const ExactSum& other);
    double value() const;  // rounded to a double

private:
    static constexpr int kLimbs = 69;
    void carry();
    std::array<std::int64_t, kLimbs> limbs_{};
    std::uint64_t sinceCarry_ = 0;
    bool plusInfinity_ = false, minusInfinity_ = false;
};

// Mean, median and the 10th and 90th percentiles of the figures that could
// be read; the percentiles by nearest rank, the median the middle value (the
// mean of the two middle ones for an even count).
struct Spread {
    std::size_t count = 0;
    double mean = 0, median = 0, p10 = 0, p90 = 0;
};

// One figure of many careers: how often each value came. While the figure
// has taken at most kExactValues different values, the spread is exact (a
// million careers of the game give a few thousand at most). Beyond, values
// are kept in buckets: a value's bucket is the value with the low bits of
// its mantissa cleared, first 42 of them, then one more each time the
// buckets would again be more than kExactValues. A median or percentile
// read from a bucket is the middle of the least and the greatest value that
// fell into it, within relativeError() of the exact one. The bucket a value
// falls into depends on the values alone, so the spread does too.
class FigureTally {
public:
    static constexpr std::size_t kExactValues = 16384;

    void add(double value);  // NaN, a figure that could not be read, is left out
    void add(const FigureTally& other);
    Spread spread() const;
    bool exact() const { return bits_ == kAllBits; }
    // The most a median or percentile can be off, relative to its value.
    double relativeError() const;

private:
    static constexpr int kAllBits = 52;    // a double's mantissa
    static constexpr int kFirstBits = 10;  // kept in the first buckets
    struct Bucket {
        std::uint64_t count = 0;
        double least = 0, most = 0;
    };
    double bucketOf(double value) const;
    void put(double key, const Bucket& b);
    void fit();  // fewer bits kept until the buckets fit again

    int bits_ = kAllBits;
    std::uint64_t count_ = 0;
    ExactSum sum_;
    std::map<double, Bucket> buckets_;
};
Spread spreadOf(const std::vector<double>& values);

// A share with its 95 % Wilson score interval.
struct Rate {
    double share = 0, low = 0, high = 0;
};
Rate wilson(std::uint64_t hits, std::uint64_t total);

}  // namespace wt

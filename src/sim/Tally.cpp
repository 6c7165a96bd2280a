#include "sim/Tally.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace wt {

namespace {
constexpr int kLowestExponent = -1074;  // the least subnormal's
}

// ---- The exact sum -------------------------------------------------------

void ExactSum::add(double value)
{
    if (value == 0 || std::isnan(value)) return;
    if (std::isinf(value)) {
        (value > 0 ? plusInfinity_ : minusInfinity_) = true;
        return;
    }
    // value = mantissa * 2^(exponent - 53), the mantissa a whole number
    // below 2^53 (a subnormal's low bits are clear, so the shift is exact).
    int exponent = 0;
    const double fraction = std::frexp(std::fabs(value), &exponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int position = exponent - 53 - kLowestExponent;
    if (position < 0) {
        mantissa >>= -position;
        position = 0;
    }
    const unsigned __int128 bits = static_cast<unsigned __int128>(mantissa) << (position % 32);
    const int limb = position / 32;
    const std::int64_t sign = value < 0 ? -1 : 1;
    for (int k = 0; k < 3; ++k)
        limbs_[limb + k] += sign * static_cast<std::int64_t>((bits >> (32 * k)) & 0xFFFFFFFFu);
    // A limb takes less than 2^32 an addition: 2^30 of them fit in 63 bits.
    if (++sinceCarry_ == std::uint64_t{1} << 30) carry();
}

void ExactSum::add(const ExactSum& other)
{
    ExactSum o = other;
    o.carry();
    carry();
    for (int i = 0; i < kLimbs; ++i) limbs_[i] += o.limbs_[i];
    carry();
    plusInfinity_ = plusInfinity_ || o.plusInfinity_;
    minusInfinity_ = minusInfinity_ || o.minusInfinity_;
}

// Every limb but the top one into 0 .. 2^32 - 1; the top one keeps the sign.
void ExactSum::carry()
{
    for (int i = 0; i + 1 < kLimbs; ++i) {
        const std::int64_t over = limbs_[i] >> 32;  // rounds down, negative too
        limbs_[i] -= over * (std::int64_t{1} << 32);
        limbs_[i + 1] += over;
    }
    sinceCarry_ = 0;
}

double ExactSum::value() const
{
    if (plusInfinity_ || minusInfinity_) {
        if (plusInfinity_ && minusInfinity_) return std::numeric_limits<double>::quiet_NaN();
        return plusInfinity_ ? HUGE_VAL : -HUGE_VAL;
    }
    ExactSum s = *this;
    s.carry();
    // A negative sum has a negative top limb over limbs that count up from
    // it: its magnitude is worked out instead, and its sign put back.
    const bool negative = s.limbs_[kLimbs - 1] < 0;
    if (negative) {
        for (std::int64_t& limb : s.limbs_) limb = -limb;
        s.carry();
    }
    // From the top limb down, each one exact in a double.
    double v = 0;
    for (int i = kLimbs - 1; i >= 0; --i)
        if (s.limbs_[i] != 0)
            v += std::ldexp(static_cast<double>(s.limbs_[i]), 32 * i + kLowestExponent);
    return negative ? -v : v;
}

// ---- One figure's values --------------------------------------------------

double FigureTally::bucketOf(double value) const
{
    value += 0.0;  // -0 is 0
    if (bits_ == kAllBits || !std::isfinite(value)) return value;
    std::uint64_t raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    raw &= ~((std::uint64_t{1} << (kAllBits - bits_)) - 1);  // towards zero
    std::memcpy(&value, &raw, sizeof raw);
    return value;
}

void FigureTally::put(double key, const Bucket& b)
{
    auto [it, added] = buckets_.try_emplace(key, b);
    if (added) return;
    Bucket& into = it->second;
    into.count += b.count;
    into.least = std::min(into.least, b.least);
    into.most = std::max(into.most, b.most);
}

void FigureTally::fit()
{
    while (buckets_.size() > kExactValues) {
        bits_ = bits_ == kAllBits ? kFirstBits : bits_ - 1;
        std::map<double, Bucket> old;
        old.swap(buckets_);
        for (const auto& [key, b] : old) put(bucketOf(key), b);
    }
}

void FigureTally::add(double value)
{
    if (std::isnan(value)) return;
    ++count_;
    sum_.add(value);
    value += 0.0;
    put(bucketOf(value), {1, value, value});
    if (buckets_.size() > kExactValues) fit();
}

void FigureTally::add(const FigureTally& other)
{
    count_ += other.count_;
    sum_.add(other.sum_);
    if (other.bits_ < bits_) {
        bits_ = other.bits_;
        std::map<double, Bucket> old;
        old.swap(buckets_);
        for (const auto& [key, b] : old) put(bucketOf(key), b);
    }
    for (const auto& [key, b] : other.buckets_) put(bucketOf(key), b);
    fit();
}

double FigureTally::relativeError() const { return exact() ? 0.0 : std::ldexp(1.0, -(bits_ + 1)); }

Spread FigureTally::spread() const
{
    Spread s;
    s.count = count_;
    if (count_ == 0) return s;
    s.mean = sum_.value() / static_cast<double>(count_);
    // The value of rank k (1 to count), as the sorted values would give it.
    auto ranked = [&](std::uint64_t k) {
        std::uint64_t below = 0;
        for (const auto& [key, b] : buckets_) {
            below += b.count;
            if (below >= k) return b.least == b.most ? b.least : b.least + (b.most - b.least) / 2;
        }
        return buckets_.rbegin()->second.most;
    };
    const std::uint64_t n = count_;
    s.median = n % 2 ? ranked(n / 2 + 1) : (ranked(n / 2) + ranked(n / 2 + 1)) / 2;
    auto rank = [&](double p) {
        const auto k = static_cast<std::uint64_t>(std::ceil(p * static_cast<double>(n)));
        return ranked(std::clamp<std::uint64_t>(k, 1, n));
    };
    s.p10 = rank(0.10);
    s.p90 = rank(0.90);
    return s;
}

Spread spreadOf(const std::vector<double>& values)
{
    FigureTally t;
    for (double v : values) t.add(v);
    return t.spread();
}

Rate wilson(std::uint64_t hits, std::uint64_t total)
{
    if (total == 0) return {};
    const double z = 1.959963984540054;
    const double n = static_cast<double>(total);
    const double p = static_cast<double>(hits) / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z / (1 + z * z / n) * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n));
    return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

}  // namespace wt

#include "host/sim/Report.h"

// g++ 12 at -O3 warns wrongly about `"literal" + std::string` (-Wrestrict);
// the texts here are built that way for reading's sake.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "storage/JsonText.h"

namespace wt {
namespace {

struct FigureDef {
    const char* name;
    const char* key;
    double CareerResult::*member;
};
constexpr FigureDef kFigures[kFigureCount] = {
    {"matches played", "matches", &CareerResult::matches},
    {"career runs", "runs", &CareerResult::runs},
    {"average", "average", &CareerResult::average},
    {"hundreds", "hundreds", &CareerResult::hundreds},
    {"highest score", "highest", &CareerResult::highest},
    {"final wealth", "wealth", &CareerResult::wealth},
};

std::string number(double x, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    return buf;
}

std::string share(std::uint64_t n, std::uint64_t total)
{
    return total ? number(100.0 * static_cast<double>(n) / static_cast<double>(total), 1) + " %"
                 : "-";
}

std::string pad(const std::string& s, std::size_t width, bool left = false)
{
    if (s.size() >= width) return s;
    return left ? s + std::string(width - s.size(), ' ') : std::string(width - s.size(), ' ') + s;
}

}  // namespace

// ---- The exact sum -------------------------------------------------------

namespace {
constexpr int kLowestExponent = -1074;  // the least subnormal's
}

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

// ---- Every career ---------------------------------------------------------

void Tally::add(const CareerResult& career)
{
    ++careers;
    ++ends[static_cast<std::size_t>(career.end)];
    for (std::size_t f = 0; f < kFigureCount; ++f) figures[f].add(career.*kFigures[f].member);
}

void Tally::add(const Tally& other)
{
    careers += other.careers;
    for (std::size_t e = 0; e < kCareerEndCount; ++e) ends[e] += other.ends[e];
    for (std::size_t f = 0; f < kFigureCount; ++f) figures[f].add(other.figures[f]);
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

namespace {

// The figures whose median and percentiles come from buckets, as a note
// under the table; nothing while every one is exact.
std::string bucketNote(const Tally& tally)
{
    std::string note;
    for (std::size_t f = 0; f < kFigureCount; ++f) {
        const FigureTally& figure = tally.figures[f];
        if (figure.exact()) continue;
        note += "  (" + std::string(kFigures[f].name) + ": median and percentiles within " +
                number(100 * figure.relativeError(), 3) + " %, from more than " +
                std::to_string(FigureTally::kExactValues) + " different values)\n";
    }
    return note;
}

}  // namespace

std::string reportText(const SimulationSettings& settings, std::uint64_t seed, const Tally& tally)
{
    const std::uint64_t total = tally.careers;
    std::string t;
    t += "Careers: " + std::to_string(total) + " (seed " + std::to_string(seed);
    if (settings.career) t += ", career " + std::to_string(*settings.career) + " alone";
    t += ", " + std::to_string(settings.gapMs) + " ms between presses, at most " +
         std::to_string(settings.capDays) + " match days)\n";
    t += "Strategy: " +
         settings.strategy.value_or(
             "default (a bat for 100 when the old one breaks, No to every question)") +
         "\n";
    if (settings.scenario) t += "Scenario: " + *settings.scenario + "\n";

    t += "\nHow the careers ended\n";
    const auto& counts = tally.ends;
    for (std::size_t e = 0; e < kCareerEndCount; ++e)
        t += "  " + pad(careerEndName(static_cast<CareerEnd>(e)), 18, true) +
             pad(std::to_string(counts[e]), 10) + pad(share(counts[e], total), 10) + "\n";

    t += "\nAt the end of the career" + std::string(14, ' ') + pad("mean", 12) + pad("median", 12) +
         pad("10th pct", 12) + pad("90th pct", 12) + "\n";
    for (std::size_t f = 0; f < kFigureCount; ++f) {
        const Spread s = tally.figures[f].spread();
        t += "  " + pad(kFigures[f].name, 36, true) + pad(number(s.mean, 2), 12) +
             pad(number(s.median, 1), 12) + pad(number(s.p10, 1), 12) + pad(number(s.p90, 1), 12) +
             "\n";
    }
    t += bucketNote(tally);

    if (settings.scenario) {
        const std::uint64_t won = counts[static_cast<std::size_t>(CareerEnd::ScenarioWon)];
        const Rate r = wilson(won, total);
        t += "\nScenario won: " + std::to_string(won) + " of " + std::to_string(total) + ", " +
             number(100 * r.share, 2) + " % (95 % Wilson score interval " + number(100 * r.low, 2) +
             " % to " + number(100 * r.high, 2) + " %)\n";
    }
    return t;
}

// Written here rather than with nlohmann-json: the report's numbers have a
// fixed count of decimals ("share":0.330050), which tools may compare as
// text, and nlohmann-json writes a double only in its shortest form
// (0.33005), with no way to ask for another. The texts go through the one
// escaper the game's JSON shares.
std::string reportJson(const SimulationSettings& settings, std::uint64_t seed, const Tally& tally)
{
    const std::uint64_t total = tally.careers;
    auto optionalText = [](const std::optional<std::string>& s) {
        return s ? jsonString(*s) : std::string("null");
    };
    std::string j = "{\"careers\":" + std::to_string(total) + ",\"seed\":" + std::to_string(seed) +
                    ",\"career\":" + (settings.career ? std::to_string(*settings.career) : "null") +
                    ",\"gap_ms\":" + std::to_string(settings.gapMs) +
                    ",\"cap_days\":" + std::to_string(settings.capDays) +
                    ",\"strategy\":" + optionalText(settings.strategy) +
                    ",\"scenario\":" + optionalText(settings.scenario) + ",\"ends\":{";
    const auto& counts = tally.ends;
    for (std::size_t e = 0; e < kCareerEndCount; ++e) {
        if (e) j += ",";
        j += "\"" + std::string(careerEndKey(static_cast<CareerEnd>(e))) +
             "\":{\"count\":" + std::to_string(counts[e]) + ",\"share\":" +
             number(total ? static_cast<double>(counts[e]) / static_cast<double>(total) : 0, 6) +
             "}";
    }
    j += "},\"figures\":{";
    for (std::size_t f = 0; f < kFigureCount; ++f) {
        const FigureTally& figure = tally.figures[f];
        const Spread s = figure.spread();
        if (f) j += ",";
        j += "\"" + std::string(kFigures[f].key) + "\":{\"count\":" + std::to_string(s.count) +
             ",\"mean\":" + number(s.mean, 4) + ",\"median\":" + number(s.median, 4) +
             ",\"p10\":" + number(s.p10, 4) + ",\"p90\":" + number(s.p90, 4);
        // Only for a figure whose median and percentiles come from buckets.
        if (!figure.exact()) j += ",\"within\":" + number(figure.relativeError(), 6);
        j += "}";
    }
    j += "}";
    if (settings.scenario) {
        const std::uint64_t won = counts[static_cast<std::size_t>(CareerEnd::ScenarioWon)];
        const Rate r = wilson(won, total);
        j += ",\"scenario_won\":{\"count\":" + std::to_string(won) +
             ",\"rate\":" + number(r.share, 6) + ",\"low\":" + number(r.low, 6) +
             ",\"high\":" + number(r.high, 6) + ",\"interval\":\"Wilson score, 95 %\"}";
    }
    j += "}\n";
    return j;
}

}  // namespace wt

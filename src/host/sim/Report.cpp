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

#include "storage/JsonText.h"

namespace wt {
namespace {

struct FigureDef {
    const char* name;
    const char* key;
    double CareerResult::*member;
};
constexpr FigureDef kFigures[] = {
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

std::array<std::uint64_t, kCareerEndCount> countEnds(const std::vector<CareerResult>& careers)
{
    std::array<std::uint64_t, kCareerEndCount> counts{};
    for (const CareerResult& c : careers) ++counts[static_cast<std::size_t>(c.end)];
    return counts;
}

Spread spreadOfFigure(const std::vector<CareerResult>& careers, double CareerResult::*member)
{
    std::vector<double> values;
    values.reserve(careers.size());
    for (const CareerResult& c : careers)
        if (!std::isnan(c.*member)) values.push_back(c.*member);
    return spreadOf(std::move(values));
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

Spread spreadOf(std::vector<double> values)
{
    Spread s;
    s.count = values.size();
    if (values.empty()) return s;
    std::sort(values.begin(), values.end());
    double sum = 0;
    for (double v : values) sum += v;
    s.mean = sum / static_cast<double>(values.size());
    const std::size_t n = values.size();
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    auto rank = [&](double p) {
        const auto k = static_cast<std::size_t>(std::ceil(p * static_cast<double>(n)));
        return values[std::clamp<std::size_t>(k, 1, n) - 1];
    };
    s.p10 = rank(0.10);
    s.p90 = rank(0.90);
    return s;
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

std::string reportText(const SimulationSetup& setup, const std::vector<CareerResult>& careers)
{
    const std::uint64_t total = careers.size();
    std::string t;
    t += "Careers: " + std::to_string(total) + " (seed " + std::to_string(setup.seed);
    if (setup.career) t += ", career " + std::to_string(*setup.career) + " alone";
    t += ", " + std::to_string(setup.gapMs) + " ms between presses, at most " +
         std::to_string(setup.capDays) + " match days)\n";
    t += "Strategy: " +
         setup.strategy.value_or(
             "default (a bat for 100 when the old one breaks, No to every question)") +
         "\n";
    if (setup.scenario) t += "Scenario: " + *setup.scenario + "\n";

    t += "\nHow the careers ended\n";
    const auto counts = countEnds(careers);
    for (std::size_t e = 0; e < kCareerEndCount; ++e)
        t += "  " + pad(careerEndName(static_cast<CareerEnd>(e)), 18, true) +
             pad(std::to_string(counts[e]), 10) + pad(share(counts[e], total), 10) + "\n";

    t += "\nAt the end of the career" + std::string(14, ' ') + pad("mean", 12) + pad("median", 12) +
         pad("10th pct", 12) + pad("90th pct", 12) + "\n";
    for (const FigureDef& f : kFigures) {
        const Spread s = spreadOfFigure(careers, f.member);
        t += "  " + pad(f.name, 36, true) + pad(number(s.mean, 2), 12) +
             pad(number(s.median, 1), 12) + pad(number(s.p10, 1), 12) + pad(number(s.p90, 1), 12) +
             "\n";
    }

    if (setup.scenario) {
        const std::uint64_t won = counts[static_cast<std::size_t>(CareerEnd::ScenarioWon)];
        const Rate r = wilson(won, total);
        t += "\nScenario won: " + std::to_string(won) + " of " + std::to_string(total) + ", " +
             number(100 * r.share, 2) + " % (95 % Wilson score interval " + number(100 * r.low, 2) +
             " % to " + number(100 * r.high, 2) + " %)\n";
    }
    return t;
}

std::string reportJson(const SimulationSetup& setup, const std::vector<CareerResult>& careers)
{
    const std::uint64_t total = careers.size();
    auto optionalText = [](const std::optional<std::string>& s) {
        return s ? jsonString(*s) : std::string("null");
    };
    std::string j = "{\"careers\":" + std::to_string(total) +
                    ",\"seed\":" + std::to_string(setup.seed) +
                    ",\"career\":" + (setup.career ? std::to_string(*setup.career) : "null") +
                    ",\"gap_ms\":" + std::to_string(setup.gapMs) +
                    ",\"cap_days\":" + std::to_string(setup.capDays) +
                    ",\"strategy\":" + optionalText(setup.strategy) +
                    ",\"scenario\":" + optionalText(setup.scenario) + ",\"ends\":{";
    const auto counts = countEnds(careers);
    for (std::size_t e = 0; e < kCareerEndCount; ++e) {
        if (e) j += ",";
        j += "\"" + std::string(careerEndKey(static_cast<CareerEnd>(e))) +
             "\":{\"count\":" + std::to_string(counts[e]) + ",\"share\":" +
             number(total ? static_cast<double>(counts[e]) / static_cast<double>(total) : 0, 6) +
             "}";
    }
    j += "},\"figures\":{";
    bool first = true;
    for (const FigureDef& f : kFigures) {
        const Spread s = spreadOfFigure(careers, f.member);
        if (!first) j += ",";
        first = false;
        j += "\"" + std::string(f.key) + "\":{\"count\":" + std::to_string(s.count) +
             ",\"mean\":" + number(s.mean, 4) + ",\"median\":" + number(s.median, 4) +
             ",\"p10\":" + number(s.p10, 4) + ",\"p90\":" + number(s.p90, 4) + "}";
    }
    j += "}";
    if (setup.scenario) {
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

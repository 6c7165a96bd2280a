/*
 * Turns finished careers into a tally and the tally into a report, as a text table or as one JSON
 * object. Each CareerResult is folded into the counts and the per-figure tallies and is not kept
 * afterwards, so the report functions work from those sums alone. One table of figures drives the
 * adding, the text rows and the JSON keys, and its positions are also the indexes into
 * Tally::figures. Adding must be finished before a report is made, since the report functions read
 * the tally without any lock.
 */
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

// Ties a figure's label in the text and its key in the JSON to the CareerResult member it is read
// from, so that both reports show the same value.
struct FigureDef {
    const char* name;
    const char* key;
    double CareerResult::*member;
};
// The order here fixes which slot of Tally::figures holds what, and the order of rows and keys in
// the reports. Raise kFigureCount together with a new entry: too many entries do not compile, but
// too few do, and leave a null name and a null member pointer at the end.
constexpr FigureDef kFigures[kFigureCount] = {
    {"matches played", "matches", &CareerResult::matches},
    {"career runs", "runs", &CareerResult::runs},
    {"average", "average", &CareerResult::average},
    {"hundreds", "hundreds", &CareerResult::hundreds},
    {"highest score", "highest", &CareerResult::highest},
    {"final wealth", "wealth", &CareerResult::wealth},
};

// Fixed notation with exactly `decimals` digits after the point, trailing zeros kept: number(2.5,
// 4) gives "2.5000". snprintf cuts off what does not fit in the buffer rather than writing past
// it.
std::string number(double x, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
    return buf;
}

// A percentage with one decimal: 1 of 3 gives "33.3 %". With a total of zero there is nothing to
// divide by, so it gives a dash.
std::string share(std::uint64_t n, std::uint64_t total)
{
    return total ? number(100.0 * static_cast<double>(n) / static_cast<double>(total), 1) + " %"
                 : "-";
}

// Fills with blanks up to `width`, on the left unless `left` asks for left-aligned text: pad("12",
// 5) gives three blanks and then 12. Text that is already wide enough comes back whole, so a long
// value pushes its row out of line but loses no digits. The width counts bytes.
std::string pad(const std::string& s, std::size_t width, bool left = false)
{
    if (s.size() >= width) return s;
    return left ? s + std::string(width - s.size(), ' ') : std::string(width - s.size(), ' ') + s;
}

}  // namespace

// ---- Every career ---------------------------------------------------------

void Tally::add(const CareerResult& career)
{
    ++careers;
    // The end is used directly as an index, so the values of CareerEnd must run from 0 and stay
    // below kCareerEndCount.
    ++ends[static_cast<std::size_t>(career.end)];
    for (std::size_t f = 0; f < kFigureCount; ++f) figures[f].add(career.*kFigures[f].member);
}

// Merges a tally made elsewhere, slot by slot; both sides index their figures by kFigures, so
// equal positions mean the same figure.
void Tally::add(const Tally& other)
{
    careers += other.careers;
    for (std::size_t e = 0; e < kCareerEndCount; ++e) ends[e] += other.ends[e];
    for (std::size_t f = 0; f < kFigureCount; ++f) figures[f].add(other.figures[f]);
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
    // This wording is kept by hand beside the default strategy in Simulation.cpp; change one and
    // the other must follow. The JSON says null instead.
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

    // The heading's 24 characters and 14 blanks make 38, the same as the two blanks and the
    // 36-wide name in the rows below, so the four columns line up.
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
        // wilson works in fractions of 1, hence the factors of 100 below; the JSON prints the same
        // fractions unscaled.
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
    // A setting that was not given becomes a bare null, not an empty string, so a tool can tell
    // the two apart.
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
        // Shares are fractions here, not percentages: 1 of 3 is 0.333333. The keys go in
        // unescaped, so careerEndKey must return plain text without quotes or backslashes.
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

// The number readings against the C library's strtod, and the formats
// against the readings: a text in the written form (blanks, sign, digits,
// point, exponent) is read exactly when strtod reads all of it to a finite
// value that is not a non-zero number lost to 0, and to the same value; every formatted number
// reads back (a double to the very text it was formatted as).
#include <cmath>
#include <cstring>
#include <limits>

#include "FuzzGame.h"
#include "sheet/Numbers.h"

namespace {

using wt::fuzz::require;

bool writtenForm(std::string_view s)
{
    for (char c : s)
        if (!std::strchr("0123456789+-.eE", c)) return false;
    return !s.empty();
}

void readingAgreesWithStrtod(std::string_view text)
{
    const auto mine = wt::parseNumber(text);
    std::size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    const std::string core(text.substr(b, e - b));
    if (!writtenForm(core)) {
        require(!mine, "read a text outside the written form: " + core);
        return;
    }
    char* end = nullptr;
    const double theirs = std::strtod(core.c_str(), &end);
    const bool whole = end == core.c_str() + core.size();
    // A number so small that nothing of it is left in a double is refused
    // too (strtod gives 0 for it).
    const std::string mantissa = core.substr(0, core.find_first_of("eE"));
    const bool nothingLeft =
        theirs == 0 && mantissa.find_first_of("123456789") != std::string::npos;
    require(mine.has_value() == (whole && std::isfinite(theirs) && !nothingLeft),
            "acceptance differs from strtod: " + core);
    if (mine) require(*mine == theirs, "value differs from strtod: " + core);

    if (mine) {
        const auto n = wt::tryReadInt16(text);
        const double r = wt::roundHalfEven(*mine);
        require(n.has_value() == (r >= -32768 && r <= 32767), "readInt16 range: " + core);
        if (n) require(*n == r, "readInt16 value: " + core);
    }
}

void formatsReadBack(double x)
{
    if (!std::isfinite(x)) return;
    const std::string d = wt::formatDouble(x);
    const auto back = wt::parseNumber(d);
    require(back.has_value(), "formatDouble text does not read: " + d);
    require(wt::formatDouble(*back) == d, "formatDouble does not read back: " + d);
    // Seven digits are fewer than a single needs to come back bit for bit
    // (1E+28 reads as the single 9.999999E+27): the text reads, and within
    // half a unit of its seventh digit.
    if (std::fabs(x) <= std::numeric_limits<float>::max()) {
        const std::string s = wt::formatSingle(x);
        const auto single = wt::parseNumber(s);
        require(single.has_value(), "formatSingle text does not read: " + s);
        const double f = static_cast<float>(x);
        require(std::fabs(*single - f) <= 5e-7 * std::fabs(f), "formatSingle is off: " + s);
    }
    if (const auto whole = wt::exactWhole(x)) {
        const auto read = wt::parseNumber(wt::formatInt(*whole));
        require(read && *read == static_cast<double>(*whole), "formatInt does not read back");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text = wt::fuzz::bytes(data, size);
    readingAgreesWithStrtod(text);
    if (const auto v = wt::parseNumber(text)) formatsReadBack(*v);
    if (size >= sizeof(double)) {
        double x;
        std::memcpy(&x, data, sizeof x);
        formatsReadBack(x);
    }
    return 0;
}

#include "sheet/Numbers.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "sheet/Errors.h"
#include "sheet/Field.h"

namespace wt {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void cannotRead(std::string_view text)
{
    throw ReadFailure("cannot read \"" + std::string(text) + "\" as a number");
}

// The C library's readings and writings of a double in the C locale, however
// the program's locale is set: the desktop takes the person's locale from the
// environment, which in many countries writes a decimal comma, and the game's
// texts and files always have a point. The same calls on every toolchain, so
// the desktop, the scripted player and the web page read and write alike.
class CLocale {
public:
    CLocale() : saved_(::uselocale(c())) {}
    ~CLocale() { ::uselocale(saved_); }
    CLocale(const CLocale&) = delete;
    CLocale& operator=(const CLocale&) = delete;

    // strtod of a whole text in the C locale.
    static double read(const std::string& text)
    {
        CLocale c;
        return std::strtod(text.c_str(), nullptr);
    }

private:
    static locale_t c()
    {
        static const locale_t locale = ::newlocale(LC_ALL_MASK, "C", locale_t{});
        return locale ? locale : LC_GLOBAL_LOCALE;
    }
    locale_t saved_;
};

}  // namespace

namespace {
// The commonest text by far, a whole number of up to 15 digits with no point
// or exponent, read without strtod: every such number is exact in a double,
// so the value is the one strtod gives. nullopt for any other text.
std::optional<double> plainWhole(std::string_view s)
{
    std::size_t i = 0;
    const bool minus = !s.empty() && s[0] == '-';
    if (!s.empty() && (s[0] == '-' || s[0] == '+')) i = 1;
    if (i == s.size() || s.size() - i > 15) return std::nullopt;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (!isDigit(s[i])) return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    if (v == 0) return 0.0;  // no negative zero
    return static_cast<double>(minus ? -v : v);
}

// 10 to the power of the precisions the formats use.
double tenTo(int precision) { return precision == 15 ? 1e15 : precision == 7 ? 1e7 : 0; }
}  // namespace

std::optional<double> parseNumber(std::string_view text)
{
    // The commonest text of all, a short whole number as the formats write
    // it, read at once; anything else goes the whole way below.
    if (!text.empty() && text.size() <= 15 && text[0] != '+') {
        std::size_t i = text[0] == '-' ? 1 : 0;
        std::int64_t v = 0;
        bool digits = i < text.size();
        for (; digits && i < text.size(); ++i) {
            if (!isDigit(text[i])) digits = false;
            else v = v * 10 + (text[i] - '0');
        }
        if (digits) return v == 0 ? 0.0 : static_cast<double>(text[0] == '-' ? -v : v);
    }
    std::size_t b = 0, e = text.size();
    while (b < e && isBlank(text[b])) ++b;
    while (e > b && isBlank(text[e - 1])) --e;
    std::string_view s = text.substr(b, e - b);
    if (auto whole = plainWhole(s)) return whole;

    // Check the grammar ourselves and hand strtod a plain form: no '+', and
    // a digit on both sides of the point.
    std::string plain;
    plain.reserve(s.size() + 2);
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') plain += '-';
        ++i;
    }
    std::size_t digits = 0;
    bool nonZero = false;
    std::size_t intStart = plain.size();
    while (i < s.size() && isDigit(s[i])) {
        nonZero = nonZero || s[i] != '0';
        plain += s[i++];
        ++digits;
    }
    if (plain.size() == intStart) plain += '0';
    if (i < s.size() && s[i] == '.') {
        ++i;
        std::string frac;
        while (i < s.size() && isDigit(s[i])) {
            nonZero = nonZero || s[i] != '0';
            frac += s[i++];
            ++digits;
        }
        if (!frac.empty()) plain += '.' + frac;
    }
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        plain += 'e';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            if (s[i] == '-') plain += '-';
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) {
            plain += s[i++];
            ++expDigits;
        }
        if (expDigits == 0) return std::nullopt;
    }
    if (i != s.size()) return std::nullopt;

    double value = 0;
    char* end = nullptr;
    {
        CLocale c;
        value = std::strtod(plain.c_str(), &end);
    }
    if (end != plain.c_str() + plain.size()) return std::nullopt;
    // A number too large for a double cannot be read, nor one so small that
    // nothing of it is left; the smallest numbers a double still holds can.
    if (!std::isfinite(value) || (value == 0 && nonZero)) return std::nullopt;
    return value == 0 ? 0.0 : value;  // no negative zero
}

double roundHalfEven(double x)
{
    // Whatever the rounding mode: x - floor(x) and r + 1 are exact (beyond
    // 2^52 every double is whole and nothing is added); NaN and the
    // infinities come back as they went in.
    if (std::fabs(x) < 4503599627370496.0) {              // below 2^52: whole parts fit 64 bits
        const auto whole = static_cast<std::int64_t>(x);  // toward zero
        std::int64_t low = static_cast<double>(whole) > x ? whole - 1 : whole;  // floor
        const double fraction = x - static_cast<double>(low);
        if (fraction > 0.5 || (fraction == 0.5 && (low & 1) != 0)) ++low;
        return low == 0 ? 0.0 : static_cast<double>(low);
    }
    double r = std::floor(x);
    const double fraction = x - r;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(r, 2.0) != 0)) r += 1;
    return r == 0 ? 0.0 : r;
}

std::optional<std::int16_t> detail::roundedTo16(double x)
{
    double r = roundHalfEven(x);
    if (!(r >= -32768.0 && r <= 32767.0)) return std::nullopt;
    return static_cast<std::int16_t>(r);
}

std::int16_t to16(double x)
{
    if (const auto r = tryTo16(x)) return *r;
    throw Overflow("outside the 16-bit range");
}

namespace {

std::optional<std::int16_t> int16Of(const std::optional<double>& v)
{
    if (!v) return std::nullopt;
    return tryTo16(*v);
}

std::int16_t readInt16(const std::optional<double>& v, std::string_view text)
{
    if (auto i = int16Of(v)) return *i;
    cannotRead(text);
}

double readDouble(const std::optional<double>& v, std::string_view text)
{
    if (v) return *v;
    cannotRead(text);
}

float readSingle(const std::optional<double>& v, std::string_view text)
{
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) cannotRead(text);
    return static_cast<float>(*v);
}

std::int64_t readWhole(const std::optional<double>& v, std::string_view text);

}  // namespace

std::optional<std::int16_t> tryReadInt16(std::string_view text)
{
    return int16Of(parseNumber(text));
}
std::optional<double> tryReadDouble(std::string_view text) { return parseNumber(text); }
std::int16_t readInt16(std::string_view text) { return readInt16(parseNumber(text), text); }
double readDouble(std::string_view text) { return readDouble(parseNumber(text), text); }
float readSingle(std::string_view text) { return readSingle(parseNumber(text), text); }

// A field's text is spelt only for the message of a reading that fails.
std::int16_t readInt16(const Field& f)
{
    if (auto i = tryReadInt16(f)) return *i;
    cannotRead(f.text());
}
double readDouble(const Field& f)
{
    if (const auto& v = f.number()) return *v;
    cannotRead(f.text());
}
float readSingle(const Field& f)
{
    const auto& v = f.number();
    if (!v || std::fabs(*v) > std::numeric_limits<float>::max()) cannotRead(f.text());
    return static_cast<float>(*v);
}
std::int64_t readWhole(const Field& f)
{
    if (const auto& v = f.number())
        if (const auto whole = exactWhole(*v)) return *whole;
    cannotRead(f.text());
}

std::optional<std::int64_t> detail::roundedWhole(double x)
{
    const double r = roundHalfEven(x);
    constexpr double limit = 9007199254740992.0;  // 2^53: every whole number exact
    if (!(r >= -limit && r <= limit)) return std::nullopt;
    return static_cast<std::int64_t>(r);
}

namespace {

std::int64_t readWhole(const std::optional<double>& v, std::string_view text)
{
    if (!v) cannotRead(text);
    if (const auto whole = exactWhole(*v)) return *whole;
    cannotRead(text);
}

}  // namespace

std::int64_t readWhole(std::string_view text) { return readWhole(parseNumber(text), text); }

std::int64_t toWhole(double x)
{
    if (const auto whole = exactWhole(x)) return *whole;
    throw Overflow("outside the whole range");
}

std::int16_t add16(int a, int b)
{
    if (const auto sum = tryAdd16(a, b)) return *sum;
    throw Overflow("16-bit sum out of range");
}

std::int16_t sub16(int a, int b)
{
    if (const auto diff = trySub16(a, b)) return *diff;
    throw Overflow("16-bit difference out of range");
}

std::string formatInt(std::int64_t n) { return std::to_string(n); }

namespace {
// The digits of x cut, not rounded, to `precision` significant ones
// ("-1.79769313486231e+308").
std::string cutDigits(double x, int precision)
{
    char buf[64];
    int n = 0;
    {
        CLocale c;
        n = std::snprintf(buf, sizeof buf, "%.16e", x);
    }
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return "0";
    const std::string s(buf, static_cast<std::size_t>(n));
    const auto e = s.find('e');
    const std::size_t keep = (s[0] == '-' ? 2 : 1) + 1 + static_cast<std::size_t>(precision - 1);
    std::string digits = s.substr(0, keep);
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
    return digits + s.substr(e);
}

std::string formatDigits(double x, int precision)
{
    if (x == 0 || !std::isfinite(x)) return "0";
    // A whole number with no more digits than the precision is written in
    // plain digits, as %g writes it, without the trip through printf.
    if (std::fabs(x) < tenTo(precision)) {
        const auto whole = static_cast<std::int64_t>(x);  // toward zero, and it fits
        if (static_cast<double>(whole) == x) return std::to_string(whole);
    }
    char buf[64];
    int n = 0;
    {
        CLocale c;
        n = std::snprintf(buf, sizeof buf, "%.*g", precision, x);
    }
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof buf) return "0";
    std::string s(buf, static_cast<std::size_t>(n));
    // Rounded up past the largest double, the text would read as no number
    // at all (found by fuzzing): the digits are cut instead.
    if (std::fabs(x) > 1 && !std::isfinite(CLocale::read(s))) s = cutDigits(x, precision);
    // An exponent only for values out of the plain range; shown as 1E+15.
    if (auto pos = s.find('e'); pos != std::string::npos) {
        s[pos] = 'E';
        std::size_t d = pos + 2;  // skip sign
        while (d + 1 < s.size() && s[d] == '0') s.erase(d, 1);
    }
    return s;
}
}  // namespace

std::string formatDouble(double x) { return formatDigits(x, 15); }

std::string formatWholeAmount(double x)
{
    if (const auto whole = exactWhole(x)) return formatInt(*whole);
    return formatDouble(x);
}

std::string formatSingle(double x)
{
    // Beyond a single's range there is no single to write; like an infinite
    // value it reads "0" (and the conversion below is not made).
    if (!(std::fabs(x) <= std::numeric_limits<float>::max())) return "0";
    const float f = static_cast<float>(x);
    return formatDigits(static_cast<double>(f), 7);
}

std::string formatFixed(double x, int decimals)
{
    decimals = std::clamp(decimals, 0, 6);
    double scale = 1;
    for (int d = 0; d < decimals; ++d) scale *= 10;
    if (!(std::fabs(x) < 1e15) || !(std::fabs(x) * scale < 9e18)) return "-";
    const auto units = static_cast<std::int64_t>(std::llround(std::fabs(x) * scale));
    const auto unit = static_cast<std::int64_t>(scale);
    // Appended piece by piece: g++ 12 at -O3 warns wrongly about
    // `"literal" + std::string` (-Wrestrict).
    std::string text;
    if (x < 0 && units != 0) text += '-';
    text += std::to_string(units / unit);
    if (decimals > 0) {
        const std::string fraction = std::to_string(units % unit);
        text += '.';
        text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
        text += fraction;
    }
    return text;
}

int textOrder(std::string_view a, std::string_view b)
{
    int c = a.compare(b);  // char_traits<char> compares as unsigned char
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// ---- A field's whole values ----

namespace {
// Below 10^15 either side every format writes a whole value in plain digits.
constexpr std::int64_t kPlainLimit = 1'000'000'000'000'000;

// x as a whole number below the plain limit, when it is one.
std::optional<std::int64_t> plainWholeOf(double x)
{
    if (!(std::fabs(x) < static_cast<double>(kPlainLimit))) return std::nullopt;
    const auto whole = static_cast<std::int64_t>(x);
    if (static_cast<double>(whole) != x) return std::nullopt;
    return whole;
}
}  // namespace

void Field::setInt(std::int64_t n)
{
    if (n > -kPlainLimit && n < kPlainLimit) setWhole(n);
    else *this = formatInt(n);
}

void Field::setDouble(double x)
{
    if (const auto whole = plainWholeOf(x)) setWhole(*whole);  // 0 and -0 both write "0"
    else *this = formatDouble(x);
}

void Field::setSingle(double x)
{
    if (std::fabs(x) <= std::numeric_limits<float>::max()) {
        const double single = static_cast<double>(static_cast<float>(x));
        if (std::fabs(single) < 1e7)
            if (const auto whole = plainWholeOf(single)) return setWhole(*whole);
    }
    *this = formatSingle(x);
}

void Field::replace(std::string_view text)
{
    text_.assign(text);
    classify();
    ++*changes_;
}

void Field::classify()
{
    // The digits to_chars writes: "0", or an optional minus and no leading
    // zero, fewer than 16 digits.
    const std::string_view t = text_;
    const std::size_t first = !t.empty() && t[0] == '-' ? 1 : 0;
    const std::size_t digits = t.size() - first;
    bool plain = digits >= 1 && digits <= 15 && (t[first] != '0' || (digits == 1 && first == 0));
    std::int64_t v = 0;
    for (std::size_t i = first; plain && i < t.size(); ++i) {
        if (!isDigit(t[i])) plain = false;
        else v = v * 10 + (t[i] - '0');
    }
    spell_ = false;
    whole_ = plain;
    numberRead_ = plain;
    if (plain) {
        wholeValue_ = first ? -v : v;
        number_ = static_cast<double>(wholeValue_);
    }
}

void Field::spell() const
{
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, wholeValue_).ptr;
    text_.assign(buf, end);
    spell_ = false;
}

std::string formatGrouped(double x)
{
    std::string digits = formatFixed(x, 0), out;
    const std::size_t lead = digits[0] == '-' ? 1 : 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > lead && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

}  // namespace wt

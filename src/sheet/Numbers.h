#pragma once
// The number readings and formats every rule is written in. A field holds its
// display text; rules read it with one of these readings, compute, and write
// the result back with one of these formats. Locale-independent throughout.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sheet/Field.h"

namespace wt {

// The ordinary written form: optional blanks, optional sign, digits with an
// optional point and fraction, optional exponent, optional blanks. Anything
// else (empty text, letters, a lone sign) cannot be read.
std::optional<double> parseNumber(std::string_view text);

// Signed 16-bit whole number, halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4, -2.5 -> -2). Throws ReadFailure outside -32768..32767.
std::int16_t readInt16(std::string_view text);
// The number as a double. Throws ReadFailure.
double readDouble(std::string_view text);
// The number as a single (7 significant digits). Throws ReadFailure.
float readSingle(std::string_view text);
// A whole number of any size a double holds exactly (up to 2^53 either
// side), halves to even: for the places where a 16-bit limit would silently
// lose runs or money. Throws ReadFailure beyond that.
std::int64_t readWhole(std::string_view text);
namespace detail {
std::optional<std::int64_t> roundedWhole(double x);
std::optional<std::int16_t> roundedTo16(double x);
}  // namespace detail

// x rounded to whole the same way; nullopt beyond 2^53 either side.
inline std::optional<std::int64_t> exactWhole(double x)
{
    if (x > -4503599627370496.0 && x < 4503599627370496.0) {  // below 2^52; most are whole already
        const auto whole = static_cast<std::int64_t>(x);
        if (static_cast<double>(whole) == x) return whole;
    }
    return detail::roundedWhole(x);
}
// The same for a computed result; throws Overflow beyond 2^53.
std::int64_t toWhole(double x);

std::optional<std::int16_t> tryReadInt16(std::string_view text);
std::optional<double> tryReadDouble(std::string_view text);

// The same readings of a field, from the number it keeps beside its text.
std::int16_t readInt16(const Field& field);
double readDouble(const Field& field);
float readSingle(const Field& field);
std::int64_t readWhole(const Field& field);
std::optional<std::int16_t> tryReadInt16(const Field& field);  // inline below
inline std::optional<double> tryReadDouble(const Field& field) { return field.number(); }

// Rounds halves to the even neighbour.
double roundHalfEven(double x);

// 16-bit sums and differences; throw Overflow when the result leaves the range.
std::int16_t add16(int a, int b);
std::int16_t sub16(int a, int b);
// A whole result into 16 bits; throws Overflow when it does not fit.
std::int16_t to16(double x);

// The same without throwing, for the paths that run on every match day: a
// result that would fail is nullopt (a reading that cannot read, a sum or a
// result out of range).
inline std::optional<std::int16_t> tryTo16(double x)
{
    if (x >= -32768.0 && x <= 32767.0) {
        const auto whole = static_cast<std::int16_t>(x);
        if (whole == x) return whole;
    }
    return detail::roundedTo16(x);
}
inline std::optional<std::int16_t> tryAdd16(int a, int b)
{
    const long sum = static_cast<long>(a) + b;
    if (sum < -32768 || sum > 32767) return std::nullopt;
    return static_cast<std::int16_t>(sum);
}
inline std::optional<std::int16_t> trySub16(int a, int b)
{
    const long diff = static_cast<long>(a) - b;
    if (diff < -32768 || diff > 32767) return std::nullopt;
    return static_cast<std::int16_t>(diff);
}

inline std::optional<std::int16_t> tryReadInt16(const Field& field)
{
    const std::optional<double>& v = field.number();
    if (!v) return std::nullopt;
    return tryTo16(*v);
}

std::string formatInt(std::int64_t n);
// At most 15 significant digits, no trailing zeros, no trailing point.
std::string formatDouble(double x);
// A whole amount in plain digits however large, as long as a double holds
// it exactly; beyond that as formatDouble writes it.
std::string formatWholeAmount(double x);
// The same with at most 7 significant digits of the single value.
std::string formatSingle(double x);
// A figure for people with a fixed count of decimals (0 to 6), halves away
// from zero, in any locale ("41.25"); "-" for a value that is no number or
// is beyond 10^15 (or, scaled by its decimals, beyond 9 * 10^18).
std::string formatFixed(double x, int decimals);
// x rounded to a whole number with its thousands set apart by commas
// ("12,345"), as the outlook writes its figures.
std::string formatGrouped(double x);

// Exact, case-sensitive comparison of a field with a literal.
inline bool textEquals(std::string_view a, std::string_view b) { return a == b; }
// Ordering by character codes, a prefix first: <0, 0 or >0.
int textOrder(std::string_view a, std::string_view b);

}  // namespace wt

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "sheet/Errors.h"
#include "sheet/Field.h"
#include "sheet/Numbers.h"

namespace wt {
namespace {

struct ReadCase {
    const char* text;
    std::optional<int> int16;    // readInt16, nullopt: cannot be read
    std::optional<double> real;  // readDouble
};

// Every reading the rules rely on, edges included.
const ReadCase kReads[] = {
    {"12", 12, 12.0},
    {" 12 ", 12, 12.0},
    {"\t7\t", 7, 7.0},
    {"2.5", 2, 2.5},
    {"3.5", 4, 3.5},
    {"-2.5", -2, -2.5},
    {"-3.5", -4, -3.5},
    {"0.5", 0, 0.5},
    {"1.5", 2, 1.5},
    {"347.5", 348, 347.5},
    {"32767", 32767, 32767.0},
    {"32767.4", 32767, 32767.4},
    {"32767.5", std::nullopt, 32767.5},
    {"-32768", -32768, -32768.0},
    {"-32768.5", -32768, -32768.5},
    {"-32769", std::nullopt, -32769.0},
    {"40000", std::nullopt, 40000.0},
    {"+5", 5, 5.0},
    {"-50", -50, -50.0},
    {".5", 0, 0.5},
    {"5.", 5, 5.0},
    {"1e3", 1000, 1000.0},
    {"1.5E2", 150, 150.0},
    {"2e-1", 0, 0.2},
    {"-0", 0, 0.0},
    {"", std::nullopt, std::nullopt},
    {"   ", std::nullopt, std::nullopt},
    {"abc", std::nullopt, std::nullopt},
    {"12abc", std::nullopt, std::nullopt},
    {"1 2", std::nullopt, std::nullopt},
    {"-", std::nullopt, std::nullopt},
    {".", std::nullopt, std::nullopt},
    {"1e", std::nullopt, std::nullopt},
    {"1,000", std::nullopt, std::nullopt},
    {"0x10", std::nullopt, std::nullopt},
    {"inf", std::nullopt, std::nullopt},
    {"nan", std::nullopt, std::nullopt},
    {"1e999", std::nullopt, std::nullopt},
    {"--1", std::nullopt, std::nullopt},
    {"*", std::nullopt, std::nullopt},
};

TEST(Readings, TableOfTexts)
{
    for (const ReadCase& c : kReads) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        if (c.int16) EXPECT_EQ(readInt16(c.text), *c.int16);
        else EXPECT_THROW(readInt16(c.text), ReadFailure);
        if (c.real) EXPECT_DOUBLE_EQ(readDouble(c.text), *c.real);
        else EXPECT_THROW(readDouble(c.text), ReadFailure);
    }
}

// Readings that must give the same double to the last bit with every C
// library the game is built with (glibc natively, musl in WebAssembly):
// the nearest double, halves to even, down to the smallest a double holds.
struct ExactCase {
    const char* text;
    std::optional<double> value;  // nullopt: cannot be read
};

const ExactCase kExactReads[] = {
    {"0.1", 0.1},
    {"7.0e-1", 0.7},
    {"0.30000000000000004", 0.30000000000000004},
    {"9007199254740993", 9007199254740992.0},  // halfway: to the even neighbour
    {"9007199254740995", 9007199254740996.0},
    {"1.00000000000000011102230246251565404236316680908203125", 1.0},
    {"1.000000000000000111022302462515654042363166809082031250001", 1.0000000000000002},
    {"123456789012345678901234567890", 1.2345678901234568e+29},
    {"000000000000000000000000000001", 1.0},
    {"0e999", 0.0},
    {"-0.0000", 0.0},
    {"1.7976931348623157e308", DBL_MAX},
    {"2.2250738585072014e-308", DBL_MIN},
    {"1e-310", 1e-310},
    {"4.9e-324", std::numeric_limits<double>::denorm_min()},
    {"2.4703282292062328e-324", std::numeric_limits<double>::denorm_min()},
    {"2.4703282292062327e-324", std::nullopt},  // nothing of it left in a double
    {"1e-400", std::nullopt},
    {"1.7976931348623159e308", std::nullopt},  // beyond the largest double
};

TEST(Readings, SameDoubleToTheLastBit)
{
    for (const ExactCase& c : kExactReads) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\"");
        if (c.value) EXPECT_EQ(readDouble(c.text), *c.value);
        else EXPECT_THROW(readDouble(c.text), ReadFailure);
    }
}

TEST(Readings, SingleKeepsSevenDigits)
{
    EXPECT_FLOAT_EQ(readSingle("347.5"), 347.5f);
    EXPECT_EQ(readSingle("0.1"), 0.1f);
    EXPECT_THROW(readSingle("1e39"), ReadFailure);
    EXPECT_THROW(readSingle(""), ReadFailure);
}

TEST(Readings, WholeHasNoSixteenBitLimit)
{
    EXPECT_EQ(readWhole("40000"), 40000);
    EXPECT_EQ(readWhole("40000.5"), 40000);
    EXPECT_EQ(readWhole("-2.5"), -2);
    EXPECT_THROW(readWhole("x"), ReadFailure);
}

// Halves go to the even neighbour whatever rounding mode the program runs
// in (a library may change it); NaN and the infinities pass through.
TEST(Rounding, HalvesToEvenInEveryRoundingMode)
{
    const struct {
        double x, rounded;
    } rows[] = {{2.5, 2},
                {3.5, 4},
                {-2.5, -2},
                {-3.5, -4},
                {0.5, 0},
                {-0.5, 0},
                {1.5, 2},
                {2.4999999999999996, 2},
                {-0.4, 0},
                {1e300, 1e300},
                {4503599627370497.0, 4503599627370497.0},
                {4503599627370495.5, 4503599627370496.0}};
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        ASSERT_EQ(std::fesetround(mode), 0);
        for (const auto& r : rows) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", x " << r.x);
            const double got = roundHalfEven(r.x);
            EXPECT_EQ(got, r.rounded);
            EXPECT_FALSE(std::signbit(got) && got == 0);  // no negative zero
        }
        EXPECT_TRUE(std::isnan(roundHalfEven(std::nan(""))));
        EXPECT_EQ(roundHalfEven(-INFINITY), -INFINITY);
        EXPECT_THROW(to16(32767.5), Overflow);  // 32768, past the range
        EXPECT_EQ(to16(-32768.5), -32768);
    }
    std::fesetround(FE_TONEAREST);
}

// A field keeps the number its text reads as; every new text is read afresh.
TEST(Readings, FieldReadsFollowItsText)
{
    std::uint64_t changes = 0;
    Field f(&changes, "12");
    EXPECT_EQ(readInt16(f), 12);
    f = "2.5";
    EXPECT_EQ(readInt16(f), 2);
    EXPECT_EQ(readDouble(f), 2.5);
    f = "abc";
    EXPECT_THROW(readDouble(f), ReadFailure);
    EXPECT_FALSE(tryReadInt16(f));
    f = "40000";
    EXPECT_THROW(readInt16(f), ReadFailure);
    EXPECT_EQ(readWhole(f), 40000);
    EXPECT_EQ(tryReadDouble(f), 40000.0);
    EXPECT_EQ(changes, 3u);
}

// A field written with a number holds exactly what assigning the format's
// text would: the same text, the same reading, and the change counter moves
// exactly when that text changes. Every write is compared with a twin field
// that is assigned the formatted text, from every start and in sequence.
TEST(Readings, FieldWrittenWithANumberIsTheFormatsText)
{
    const char* starts[] = {"",
                            "0",
                            "-0",
                            "7",
                            "07",
                            "-7",
                            "20",
                            "2.5",
                            "abc",
                            "1E+15",
                            "999999999999999",
                            "-999999999999999",
                            "1000000000000000"};
    const double values[] = {0,
                             -0.0,
                             7,
                             -7,
                             20,
                             2.5,
                             -2.5,
                             1e7,
                             9999999,
                             12345678,
                             1e15 - 1,
                             -(1e15 - 1),
                             1e15,
                             1e16,
                             123456789012345678.0,
                             0.1,
                             std::numeric_limits<double>::infinity(),
                             std::nan(""),
                             1e300};
    using Write = void (*)(Field&, double);
    using Format = std::string (*)(double);
    struct Setter {
        Write write;
        Format format;
    };
    const Setter setters[] = {
        {[](Field& f, double x) { f.setDouble(x); }, [](double x) { return formatDouble(x); }},
        {[](Field& f, double x) { f.setSingle(x); }, [](double x) { return formatSingle(x); }},
        {[](Field& f, double x) {
             f.setInt(static_cast<std::int64_t>(std::isfinite(x) && std::fabs(x) < 1e18 ? x : 0));
         },
         [](double x) {
             return formatInt(
                 static_cast<std::int64_t>(std::isfinite(x) && std::fabs(x) < 1e18 ? x : 0));
         }},
    };
    auto same = [](const Field& a, const Field& b) {
        EXPECT_EQ(a.text(), b.text());
        ASSERT_EQ(a.number().has_value(), b.number().has_value()) << b.text();
        if (a.number()) {
            EXPECT_EQ(*a.number(), *b.number()) << b.text();
            EXPECT_EQ(std::signbit(*a.number()), std::signbit(*b.number())) << b.text();
        }
    };
    for (const Setter& setter : setters)
        for (const char* start : starts) {
            std::uint64_t n = 0, t = 0;
            Field byNumber(&n, start), byText(&t, start);
            // Each value twice in a row, then the start text again: the
            // counter must not move for the repeat and must for the text.
            for (double x : values) {
                for (int twice = 0; twice < 2; ++twice) {
                    setter.write(byNumber, x);
                    byText = setter.format(x);
                    ASSERT_EQ(n, t) << start << " then " << setter.format(x);
                    same(byNumber, byText);
                }
                byNumber = std::string(start);
                byText = std::string(start);
                ASSERT_EQ(n, t);
                same(byNumber, byText);
                // Without reading the text in between, too.
                setter.write(byNumber, x);
                byText = setter.format(x);
                setter.write(byNumber, 7);
                byText = setter.format(7);
                ASSERT_EQ(n, t);
                same(byNumber, byText);
            }
        }
}

struct FormatCase {
    double value;
    const char* asDouble;
    const char* asSingle;
};

const FormatCase kFormats[] = {
    {350, "350", "350"},
    {347.5, "347.5", "347.5"},
    {-50, "-50", "-50"},
    {0, "0", "0"},
    {-0.0, "0", "0"},
    {0.1, "0.1", "0.1"},
    {1.0 / 3.0, "0.333333333333333", "0.3333333"},
    {123456789.0, "123456789", "1.234568E+8"},
    {100000000000000.0, "100000000000000", "1E+14"},
    {2.0 / 3.0 * 100, "66.6666666666667", "66.66666"},
    {1e15, "1E+15", "1E+15"},
    {32768, "32768", "32768"},
    {0.0001, "0.0001", "0.0001"},
    // The largest double: rounded to 15 digits it would read as no number.
    {1.7976931348623157e308, "1.79769313486231E+308", "0"},
    // Rounding at the last digit shown, halves to even, and the exponent's
    // form, alike on every C library.
    {100000000000002.5, "100000000000002", "1E+14"},
    {100000000000003.5, "100000000000004", "1E+14"},
    {999999999999999.4, "999999999999999", "1E+15"},
    {999999999999999.5, "1E+15", "1E+15"},
    {0.1 + 0.2, "0.3", "0.3"},
    {1e-5, "1E-5", "1E-5"},
    {-1.5e-7, "-1.5E-7", "-1.5E-7"},
    {1e21, "1E+21", "1E+21"},
    {123456789012345678.0, "1.23456789012346E+17", "1.234568E+17"},
    {16777217, "16777217", "1.677722E+7"},
    {12345.678901234567, "12345.6789012346", "12345.68"},
    {0.000123456789012345678, "0.000123456789012346", "0.0001234568"},
    {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324", "0"},
};

TEST(Formats, TableOfValues)
{
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.asDouble);
        EXPECT_EQ(formatDouble(c.value), c.asDouble);
        EXPECT_EQ(formatSingle(c.value), c.asSingle);
    }
    EXPECT_EQ(formatInt(350), "350");
    EXPECT_EQ(formatInt(-50), "-50");
    EXPECT_EQ(formatInt(0), "0");
}

// The desktop program runs in the person's locale, which in many countries
// writes a decimal comma; the game's texts and files keep their point. The
// build gives the test such a locale (WT_COMMA_LOCALE) where it can make one.
TEST(Readings, DecimalCommaLocaleChangesNothing)
{
    const char* comma = std::getenv("WT_COMMA_LOCALE");
    if (!comma || !*comma) GTEST_SKIP() << "no decimal-comma locale on this machine";
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    ASSERT_NE(std::setlocale(LC_ALL, comma), nullptr) << comma;
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(readDouble("347.5"), 347.5);
    EXPECT_THROW(readDouble("347,5"), ReadFailure);
    EXPECT_EQ(readInt16("2.5"), 2);
    EXPECT_EQ(formatDouble(347.5), "347.5");
    EXPECT_EQ(formatDouble(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(formatSingle(-1.5e-7), "-1.5E-7");
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(Formats, WholeNumbersReadBackUnchanged)
{
    for (int n : {-32768, -1, 0, 1, 99, 32767}) EXPECT_EQ(readInt16(formatDouble(n)), n);
}

TEST(SixteenBit, SumsAndDifferencesFailOnOverflow)
{
    EXPECT_EQ(add16(32766, 1), 32767);
    EXPECT_THROW(add16(32767, 1), Overflow);
    EXPECT_EQ(sub16(-32767, 1), -32768);
    EXPECT_THROW(sub16(-32768, 1), Overflow);
    EXPECT_THROW(add16(20000, 20000), Overflow);
    EXPECT_EQ(to16(32767.4), 32767);
    EXPECT_THROW(to16(32767.5), Overflow);
}

TEST(TextOrder, ByCharacterCodesPrefixFirst)
{
    EXPECT_LT(textOrder("-5", "0"), 0);  // a minus sign orders before "0"
    EXPECT_EQ(textOrder("0", "0"), 0);
    EXPECT_GT(textOrder("12", "0"), 0);
    EXPECT_LT(textOrder("1", "12"), 0);
    EXPECT_LT(textOrder("", "0"), 0);
    EXPECT_GT(textOrder("\xE9", "z"), 0);  // codes above 127 order after ASCII
    EXPECT_TRUE(textEquals("Runs", "Runs"));
    EXPECT_FALSE(textEquals("runs", "Runs"));
}

}  // namespace
}  // namespace wt

namespace wt {
namespace {

// The statistics' and the outlook's figures: fixed decimals, halves away
// from zero, no minus on a figure that rounds to nothing, "-" for what is
// no figure (a sum past every double once came out as digits of garbage).
TEST(Formats, FixedDecimals)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double x;
        int decimals;
        const char* text;
    } cases[] = {
        {41.25, 2, "41.25"}, {16.0 + 2.0 / 3, 2, "16.67"}, {-1.5, 0, "-2"},    {2.5, 0, "3"},
        {-0.004, 2, "0.00"}, {0.1, 6, "0.100000"},         {7, 9, "7.000000"}, {1e16, 2, "-"},
        {nan, 1, "-"},       {HUGE_VAL, 0, "-"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatFixed(c.x, c.decimals), c.text) << c.x;
}

}  // namespace
}  // namespace wt

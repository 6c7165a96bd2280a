#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "sheet/Errors.h"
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
    // Too small for a double, as strtod reads it (found by fuzzing).
    {"1e-400", 0, 0.0},
    {"-1e-310", 0, -1e-310},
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

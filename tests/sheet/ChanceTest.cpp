#include <gtest/gtest.h>

#include <set>

#include "sheet/Chance.h"
#include "sheet/Errors.h"

namespace wt {
namespace {

TEST(Chance, SameSeedSameDrawsAndEveryOutcomeInRange)
{
    Chance a(42), b(42);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int x = a.roll(6);
        EXPECT_EQ(x, b.roll(6));
        ASSERT_GE(x, 1);
        ASSERT_LE(x, 6);
        seen.insert(x);
    }
    EXPECT_EQ(seen.size(), 6u);
    a.reseed();  // harmless: a seeded run stays reproducible
    b.reseed();
    EXPECT_EQ(a.roll(20000), b.roll(20000));
}

TEST(Chance, ScriptedOutcomesComeFirstAndAreCheckedAgainstTheDraw)
{
    Chance c(1);
    c.script(3);
    c.script(24);
    EXPECT_EQ(c.roll(5), 3);
    try {
        c.roll(20);
        FAIL() << "24 is outside roll(20)";
    } catch (const HostAbort& e) {
        EXPECT_NE(std::string(e.what()).find("roll(20)"), std::string::npos);
    }
}

}  // namespace
}  // namespace wt

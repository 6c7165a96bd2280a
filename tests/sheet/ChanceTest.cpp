#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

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
    EXPECT_EQ(a.roll(20000), b.roll(20000));
}

// Every saved game, scenario and script depends on the draws: a draw is
// the whole part of n times the standard library's uniform [0, 1) from the
// same engine, plus 1, for any n the game asks for.
TEST(Chance, DrawsAreTheStandardLibrarysUniformDraws)
{
    Chance chance(7);
    std::mt19937_64 engine(7);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int i = 0; i < 20000; ++i) {
        const int n = 1 + i % 350;
        const int expected = std::min(n, static_cast<int>(n * u(engine)) + 1);
        ASSERT_EQ(chance.roll(n), expected) << "draw " << i << " of roll(" << n << ")";
    }
}

// The engine is the standard's 64-bit twister, and a state kept by either C++
// library's engine (the desktop's words and place, the page's words alone)
// goes on with the same draws: a career kept by the desktop continues in the
// page and the other way round.
TEST(Chance, TheEngineIsTheStandardsAndReadsTheStateEitherLibraryKept)
{
    for (const std::uint64_t seed : {0ull, 7ull, 5489ull, ~0ull}) {
        SCOPED_TRACE(seed);
        Twister ours(seed);
        std::mt19937_64 standard(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(ours(), standard()) << i;
    }
    for (const int drawn : {0, 1, 311, 312, 500, 1000}) {
        SCOPED_TRACE(drawn);
        Chance chance(7);
        std::mt19937_64 standard(7);
        for (int i = 0; i < drawn; ++i) {
            chance.roll(350);
            standard();
        }
        std::ostringstream kept;
        kept << standard;
#ifdef __GLIBCXX__
        EXPECT_EQ(chance.state(), kept.str());  // the desktop's files stay as they were
#endif
        Chance restored(1);
        ASSERT_TRUE(restored.restore(kept.str(), 7));
        for (int i = 0; i < 700; ++i) ASSERT_EQ(restored.roll(20000), chance.roll(20000)) << i;
    }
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

TEST(Chance, ARestoredStateGoesOnWithTheSameDrawsAndNonsenseChangesNothing)
{
    Chance a(7);
    for (int i = 0; i < 500; ++i) a.roll(350);  // well into the stream
    Chance b(99);
    ASSERT_TRUE(b.restore(a.state(), a.seedValue()));
    EXPECT_EQ(b.seedValue(), 7u);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(a.roll(20000), b.roll(20000)) << i;

    const std::string before = b.state();
    for (const std::string& bad :
         std::vector<std::string>{"", "12 34", "not a state", before + " 5 extra"}) {
        SCOPED_TRACE(bad.substr(0, 20));
        EXPECT_FALSE(b.restore(bad, 1));
        EXPECT_EQ(b.state(), before);
        EXPECT_EQ(b.seedValue(), 7u);
    }
}

}  // namespace
}  // namespace wt

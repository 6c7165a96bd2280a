#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "career/Career.h"
#include "host/script/ScriptHost.h"
#include "host/sim/Report.h"
#include "host/sim/Simulation.h"
#include "sim/Career.h"
#include "sim/Strategy.h"
#include "support/MemoryDisk.h"

namespace wt {
namespace {

Strategy strategyOf(const std::string& text)
{
    std::istringstream in(text);
    return Strategy::read(in, "strategy.txt");
}

const char* const kCareful =
    "set Text1 10\n"
    "if bat <= 0 type 100\n"
    "if bat <= 0 click Command2\n"
    "if fitness <= 20 click Command4\n"
    "if money > 2000 type 50\n"
    "if money > 2000 click Command1\n"
    "yes celebrity\n";
const char* const kReckless =
    "set Text1 300\nif bat <= 0 type 100\nif bat <= 0 click Command2\nyes\n";
const char* const kScenario =
    "\"A.Newman\",23,40,95\n38,0,5,1520,2100,2000,88,75,55,65\nYes\n"
    "\"Welcome.\"\n\"1600 runs!\"\n\"\"\nRuns\n1600\n";

// What a replayed script showed: its History and the end the game recorded.
struct Replay {
    int status = -1;
    std::vector<std::string> history;
    CareerEnd end = CareerEnd::CapReached;
};

Replay replay(const std::vector<std::string>& script, const std::string& scenarioPath)
{
    std::string text;
    for (const std::string& l : script) text += l + "\n";
    test::MemoryDisk disk;
    disk.files[scenarioPath] = kScenario;
    std::ostringstream out, err;
    ScriptHost host(out, err, Services{&disk, nullptr});
    std::istringstream in(text);
    Replay r;
    r.status = host.run(in);
    r.history = host.game().sheet().history();
    r.end = simEnd(careerEnding(host.game()));
    EXPECT_EQ(err.str(), "");
    return r;
}

// A career written as a script and played by the scripted player ends the
// same way with the same History: every answer, purchase, chart and wait
// is in the script, in the order the game asked for it.
TEST(Simulation, ACareerWrittenAsAScriptPlaysTheSameAgain)
{
    struct Case {
        const char* name;
        const char* strategy;
        bool scenario;
        std::int64_t cap;
    };
    const Case cases[] = {
        {"no strategy, to the cap", "", false, 60},
        {"careful", kCareful, false, 400},
        {"reckless, every offer taken", kReckless, false, 400},
        {"a scenario", kCareful, true, 400},
        {"retiring at once", "type x\nclick Command5\nyes\n", false, 10},
        // A CR left at a line's end once went into the typed text, and
        // the script, whose player drops it, typed something else (fuzzing).
        {"lines ending in CR CR LF",
         "set Text1 40\r\r\nif bat <= 0 type 100 \r\r\n"
         "if bat <= 0 click Command2\r\ntype 50\r\r\nclick Command1\r\n",
         false, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Strategy strategy = strategyOf(c.strategy);
        CareerPlan plan;
        plan.strategy = &strategy;
        plan.settings.capDays = c.cap;
        if (c.scenario) {
            plan.settings.scenario = "/scenarios/newman.SCR";
            plan.scenarioText = kScenario;
        }
        for (std::uint64_t k = 0; k < 3; ++k) {
            std::vector<std::string> script;
            const CareerResult played = playCareer(plan, careerSeed(7, k), &script);
            const Replay again = replay(script, "/scenarios/newman.SCR");
            EXPECT_EQ(again.status, 0);
            EXPECT_EQ(again.end, played.end) << careerEndName(played.end);
            EXPECT_EQ(again.history, played.history);
            EXPECT_FALSE(played.history.empty() && c.cap > 10);
        }
    }
}

// A thousand careers, each journaled as the kept career's file would hold
// it, played again from their journals alone: each ends as it ended, with
// the same History, figures and commands. A step the journal misses (a draw,
// a box's answer, a tick that counts, a file read) shows here as a career
// that goes another way.
TEST(Simulation, AThousandJournalsPlayedAgainEndWhereTheirCareersEnded)
{
    const Strategy careful = strategyOf(kCareful), reckless = strategyOf(kReckless);
    const Strategy* strategies[] = {&careful, &reckless};
    for (int which = 0; which < 2; ++which) {
        CareerPlan plan;
        plan.strategy = strategies[which];
        plan.settings.capDays = 400;
        plan.journal = true;
        if (which == 1) {
            plan.settings.scenario = "/scenarios/newman.SCR";
            plan.scenarioText = kScenario;
        }
        CareerPlayer player(plan);
        for (std::uint64_t k = 0; k < 500; ++k) {
            std::vector<std::string> script;
            const CareerResult played = player.play(careerSeed(11, k), &script);
            std::string why;
            const auto again = replayJournal(played.journal, why);
            ASSERT_TRUE(again) << "career " << k << ": " << why;
            const KeptCareer& c = again->career;
            ASSERT_EQ(c.history, played.history) << "career " << k;
            ASSERT_EQ(simEnd(c.end ? std::optional<Ending>(c.end->why) : std::nullopt), played.end)
                << "career " << k;
            const auto matches = std::find_if(c.fields.begin(), c.fields.end(),
                                              [](const auto& f) { return f.first == "matches"; });
            ASSERT_NE(matches, c.fields.end());
            ASSERT_EQ(std::stod(matches->second), played.matches) << "career " << k;
        }
    }
}

std::string report(SimulationSettings s, std::uint64_t seed)
{
    s.progress = false;
    std::ostringstream out, err;
    EXPECT_EQ(simulate(s, seed, out, err), 0);
    EXPECT_EQ(err.str(), "");
    return out.str();
}

// Careers depend on the seed and their number alone: the report is the
// same however many are played at once, and the same the next time.
TEST(Simulation, TheReportDependsOnTheSeedAlone)
{
    const std::string path = testing::TempDir() + "careful.txt";
    std::ofstream(path) << kCareful;
    SimulationSettings s;
    s.careers = 60;
    s.capDays = 300;
    s.strategy = path;
    s.jobs = 1;
    const std::string one = report(s, 5);
    s.jobs = 2;
    EXPECT_EQ(report(s, 5), one);
    s.jobs = 3;
    EXPECT_EQ(report(s, 5), one);
    s.json = true;
    s.jobs = 1;
    const std::string json = report(s, 5);
    s.jobs = 2;
    EXPECT_EQ(report(s, 5), json);
    EXPECT_NE(report(s, 6), json);
}

TEST(Simulation, StrategiesThatCannotBeCarriedOutAreNamed)
{
    struct Case {
        const char* strategy;
        const char* error;
    };
    const Case cases[] = {
        {"jump Command3\n",
         "strategy.txt:1: a strategy knows set, click, type, yes, no and if, not \"jump\""},
        {"# a comment\nif money >> 5 click Command4\n",
         "strategy.txt:2: \"if\" needs a field, one of = != < <= > >= and a value"},
        {"if money > click Command4\n",
         "strategy.txt:1: \">\" compares numbers, and \"click\" is none"},
        {"click\n", "strategy.txt:1: \"click\" needs a control"},
        // Guards that could never hold were once read and never held.
        {"if fitness < 1e999 click Command4\n",
         "strategy.txt:1: \"1e999\" is beyond the numbers a field can hold"},
        {"if fitness = -1e-999 click Command4\n",
         "strategy.txt:1: \"-1e-999\" is beyond the numbers a field can hold"},
        {"\nif namess < Bob click Command4\n",
         "strategy.txt:2: \"<\" compares numbers, and \"Bob\" is none"},
        {"if fitness >= 1,5 click Command4\n",
         "strategy.txt:1: \">=\" compares numbers, and \"1,5\" is none"},
        // ... and names the game does not have, found before any career.
        {"if nosuchfield > 0 click Command4\n",
         "strategy.txt:1: there is no field called nosuchfield"},
        {"if money > 5 if Form9.money > 0 yes\n",
         "strategy.txt:1: there is no field called Form9.money"},
        {"set Command4 5\n", "strategy.txt:1: there is no box or label called Command4"},
        {"# the physio\nclick Command99\n",
         "strategy.txt:2: there is nothing to click called Command99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strategy);
        try {
            const Strategy strategy = strategyOf(c.strategy);
            CareerPlan plan;
            plan.strategy = &strategy;
            checkPlan(plan);
            ADD_FAILURE() << "read";
        } catch (const StrategyError& e) {
            EXPECT_EQ(e.what, c.error);
        }
    }
    // Guards that can hold are read as they always were.
    for (const char* fine :
         {"if fitness < 1e300 click Command4\n", "if namess = Bob click Command4\n",
          "if namess != 1e999x click Command4\n", "if money >= -2.5E3 yes\n"}) {
        SCOPED_TRACE(fine);
        const Strategy strategy = strategyOf(fine);
        CareerPlan plan;
        plan.strategy = &strategy;
        EXPECT_NO_THROW(checkPlan(plan));
    }
    // A control the game does not have stops the simulation with its line.
    const Strategy nowhere = strategyOf("\nclick Command99\n");
    CareerPlan plan;
    plan.strategy = &nowhere;
    try {
        playCareer(plan, 1);
        ADD_FAILURE() << "played";
    } catch (const StrategyError& e) {
        EXPECT_EQ(e.what, "strategy.txt:2: cannot click Command99");
    }
}

// The files a simulation is given are read whole and checked before any
// career is played: each fault is one line naming the file, status 2, and
// no report. (/dev/zero once ran past a minute and a gigabyte, a folder
// simulated with no strategy at all, and a scenario that was none was
// played as no scenario: "Scenario won: 0 of 2".)
TEST(Simulation, FilesThatCannotBeUsedStopItBeforeAnythingIsPlayed)
{
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(testing::TempDir()) / "sim_inputs";
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "empty");
    std::ofstream(dir / "binary", std::ios::binary) << std::string(
        "\x7f"
        "ELF\x02\x01\x01\0\0",
        9);
    std::ofstream(dir / "short.SCR") << "\"A.Newman\",23,40\n";
    std::ofstream(dir / "careful.txt") << kCareful;
    std::ofstream(dir / "newman.SCR") << kScenario;
    const std::string d = dir.string() + "/";
    struct Case {
        bool strategy;  // else the scenario
        std::string file;
        std::string why;
    };
    const Case cases[] = {
        {true, "/dev/zero", "it holds a NUL byte, which no text file does"},
        {true, d + "folder", "it is a folder"},
        {true, d + "empty", "it is empty"},
        {true, d + "binary", "it holds a NUL byte, which no text file does"},
        {true, d + "missing", "No such file or directory"},
        {false, "/dev/zero", "it holds a NUL byte, which no text file does"},
        {false, d + "folder", "it is a folder"},
        {false, d + "empty", "it is empty"},
        {false, d + "binary", "it holds a NUL byte, which no text file does"},
        {false, d + "short.SCR", "it is not a whole scenario, it ends before its last item"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SimulationSettings s;
        s.careers = 2;
        s.progress = false;
        (c.strategy ? s.strategy : s.scenario) = c.file;
        (c.strategy ? s.scenario : s.strategy) = d + (c.strategy ? "newman.SCR" : "careful.txt");
        std::ostringstream out, err;
        EXPECT_EQ(simulate(s, 1, out, err), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str(), "willowtide: cannot use the " +
                                 std::string(c.strategy ? "strategy " : "scenario ") + c.file +
                                 ": " + c.why + "\n");
    }
    fs::remove_all(dir);
}

// --script-out replaces its file whole or not at all: a full disk once left
// the old script cut at 4096 bytes, mid-line, and said nothing of why.
TEST(Simulation, AScriptThatCannotBeWrittenLeavesTheOldOneAndSaysWhy)
{
    test::MemoryDisk disk;
    disk.files["/out/career.txt"] = "the old script\n";
    SimulationSettings s;
    s.careers = 3;
    s.career = 1;
    s.capDays = 20;
    s.scriptOut = "/out/career.txt";
    s.progress = false;
    disk.failWrites = true;
    std::ostringstream out, err;
    EXPECT_EQ(simulate(s, 4, out, err, &disk), 2);
    EXPECT_EQ(err.str(),
              "willowtide: cannot write the script /out/career.txt: No space left on device\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_EQ(disk.files["/out/career.txt"], "the old script\n");

    disk.failWrites = false;
    std::ostringstream out2, err2;
    EXPECT_EQ(simulate(s, 4, out2, err2, &disk), 0);
    EXPECT_EQ(err2.str(), "");
    EXPECT_TRUE(disk.files["/out/career.txt"].starts_with(
        "# Career 1 of willowtide --simulate 3 --seed 4: it ended by "));
}

// The mean of many figures depends on the figures alone: the exact sum
// comes out the same in any order, where adding doubles one by one does not.
TEST(Report, TheSumIsExactInAnyOrder)
{
    const std::vector<double> values = {1e16, 1.0, -1e16, 0.1, 0.2, -0.3, 5e-324, -5e-324};
    std::vector<double> order = values;
    std::sort(order.begin(), order.end());
    std::optional<double> first;
    do {
        ExactSum sum;
        for (double v : order) sum.add(v);
        if (!first) first = sum.value();
        ASSERT_EQ(sum.value(), *first);
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(*first, 1.0);
    ExactSum tenths;  // one by one, 0.1 + 0.2 - 0.3 gives 2^-54
    for (double v : {0.1, 0.2, -0.3}) tenths.add(v);
    EXPECT_EQ(tenths.value(), std::ldexp(1.0, -55));
    ExactSum below;  // a sum below zero, in limbs that count up from its top one
    for (double v : {-1.5, 2.0, -2.25, -1e-300}) below.add(v);
    EXPECT_EQ(below.value(), -1.75);
    ExactSum halves[2];
    for (std::size_t i = 0; i < values.size(); ++i) halves[i % 2].add(values[i]);
    halves[0].add(halves[1]);
    EXPECT_EQ(halves[0].value(), *first);
    ExactSum big;
    for (int i = 0; i < 3; ++i) big.add(1.7976931348623157e308);
    big.add(-1.7976931348623157e308);
    big.add(-1.7976931348623157e308);
    EXPECT_EQ(big.value(), 1.7976931348623157e308);  // past the largest double and back
}

// Beyond kExactValues different values a figure keeps buckets: its memory
// stops growing, its median and percentiles stay within the error the
// report states, and, as the exact ones, depend on the values alone, not on
// their order or on how they were shared out between jobs.
TEST(Report, ManyDifferentValuesGiveBucketsWithinTheStatedError)
{
    std::vector<double> values;
    for (int i = 0; i < 200000; ++i)
        values.push_back(std::ldexp(1.0 + (i * 7919 % 200000) / 2e5, i % 4 - 2) * (i % 3 ? 1 : -1));
    const Spread exact = [&] {
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        Spread s;
        s.median = (v[n / 2 - 1] + v[n / 2]) / 2;
        s.p10 = v[n / 10 - 1];
        s.p90 = v[n * 9 / 10 - 1];
        return s;
    }();
    FigureTally one;
    for (double v : values) one.add(v);
    ASSERT_FALSE(one.exact());
    const double within = one.relativeError();
    EXPECT_GT(within, 0.0);
    EXPECT_LE(within, 0.001);
    const Spread got = one.spread();
    EXPECT_EQ(got.count, values.size());
    for (auto [g, e] : {std::pair{got.p10, exact.p10}, {got.p90, exact.p90}})
        EXPECT_LE(std::fabs(g - e), within * std::fabs(e)) << g << " for " << e;
    EXPECT_LE(std::fabs(got.median - exact.median), within * std::fabs(exact.median));

    FigureTally shared[3];
    std::vector<double> reversed(values.rbegin(), values.rend());
    for (std::size_t i = 0; i < reversed.size(); ++i) shared[i % 3].add(reversed[i]);
    shared[2].add(shared[0]);
    shared[2].add(shared[1]);
    const Spread again = shared[2].spread();
    EXPECT_EQ(shared[2].relativeError(), within);
    EXPECT_EQ(again.mean, got.mean);
    EXPECT_EQ(again.median, got.median);
    EXPECT_EQ(again.p10, got.p10);
    EXPECT_EQ(again.p90, got.p90);

    // The report says so, beside the figure.
    Tally t;
    CareerResult r;
    for (double v : values) {
        r.wealth = v;
        t.add(r);
    }
    SimulationSettings s;
    EXPECT_NE(reportText(s, 1, t).find("  (final wealth: median and percentiles within 0.049 %, "
                                       "from more than 16384 different values)\n"),
              std::string::npos);
    EXPECT_NE(reportJson(s, 1, t).find("\"within\":0.000488}"), std::string::npos);
    EXPECT_EQ(reportText(s, 1, t).find("(matches played"), std::string::npos);
}

TEST(Report, SpreadsAndIntervals)
{
    struct SpreadCase {
        std::vector<double> values;
        Spread want;
    };
    const SpreadCase spreads[] = {
        {{}, {0, 0, 0, 0, 0}},
        {{7}, {1, 7, 7, 7, 7}},
        {{4, 1, 3, 2}, {4, 2.5, 2.5, 1, 4}},
        {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}, {11, 5, 5, 1, 9}},
    };
    for (const SpreadCase& c : spreads) {
        const Spread s = spreadOf(c.values);
        EXPECT_EQ(s.count, c.want.count);
        EXPECT_DOUBLE_EQ(s.mean, c.want.mean);
        EXPECT_DOUBLE_EQ(s.median, c.want.median);
        EXPECT_DOUBLE_EQ(s.p10, c.want.p10);
        EXPECT_DOUBLE_EQ(s.p90, c.want.p90);
    }
    // Wilson score intervals, as published tables give them.
    struct RateCase {
        std::uint64_t hits, total;
        double low, high;
    };
    const RateCase rates[] = {
        {0, 10, 0.0, 0.2775},
        {5, 10, 0.2366, 0.7634},
        {10, 10, 0.7225, 1.0},
        {81, 263, 0.2553, 0.3662},
    };
    for (const RateCase& c : rates) {
        const Rate r = wilson(c.hits, c.total);
        EXPECT_NEAR(r.low, c.low, 5e-5) << c.hits << "/" << c.total;
        EXPECT_NEAR(r.high, c.high, 5e-5) << c.hits << "/" << c.total;
    }
}

}  // namespace
}  // namespace wt

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "career/Career.h"
#include "host/script/ScriptHost.h"
#include "host/sim/Career.h"
#include "host/sim/Report.h"
#include "host/sim/Simulation.h"
#include "host/sim/Strategy.h"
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Strategy strategy = strategyOf(c.strategy);
        CareerPlan plan;
        plan.strategy = &strategy;
        plan.capDays = c.cap;
        if (c.scenario) {
            plan.scenarioPath = "/scenarios/newman.SCR";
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

std::string report(SimulationOptions o)
{
    o.progress = false;
    std::ostringstream out, err;
    EXPECT_EQ(simulate(o, out, err), 0);
    EXPECT_EQ(err.str(), "");
    return out.str();
}

// Careers depend on the seed and their number alone: the report is the
// same however many are played at once, and the same the next time.
TEST(Simulation, TheReportDependsOnTheSeedAlone)
{
    const std::string path = testing::TempDir() + "careful.txt";
    std::ofstream(path) << kCareful;
    SimulationOptions o;
    o.careers = 60;
    o.seed = 5;
    o.capDays = 300;
    o.strategy = path;
    o.jobs = 1;
    const std::string one = report(o);
    o.jobs = 2;
    EXPECT_EQ(report(o), one);
    o.jobs = 3;
    EXPECT_EQ(report(o), one);
    o.json = true;
    o.jobs = 1;
    const std::string json = report(o);
    o.jobs = 2;
    EXPECT_EQ(report(o), json);
    o.seed = 6;
    EXPECT_NE(report(o), json);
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
         "strategy.txt:1: a strategy knows set, click, type, yes, no and if, not \"Command4\""},
        {"click\n", "strategy.txt:1: \"click\" needs a control"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strategy);
        try {
            strategyOf(c.strategy);
            ADD_FAILURE() << "read";
        } catch (const StrategyError& e) {
            EXPECT_EQ(e.what, c.error);
        }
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

// A strategy from any text: reading it never crashes, and what it cannot
// carry out is a strategy error naming its line. One the game can carry out
// is played for a few match days, through every question, input box and
// screen it opens, without a crash, and written as a script and played by
// the scripted player to the same History.
#include <sstream>

#include "FuzzGame.h"
#include "host/script/ScriptHost.h"
#include "sim/Career.h"
#include "sim/Strategy.h"

namespace {

using wt::fuzz::require;

void requireLine(const wt::StrategyError& e)
{
    require(
        e.what.starts_with("fuzz:") && e.what.size() > 5 && e.what[5] >= '1' && e.what[5] <= '9',
        "a strategy error without its line: " + e.what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace wt;
    std::istringstream in{std::string(fuzz::bytes(data, size))};
    Strategy strategy;
    try {
        strategy = Strategy::read(in, "fuzz");
    } catch (const StrategyError& e) {
        requireLine(e);
        return 0;
    }
    CareerPlan plan;
    plan.strategy = &strategy;
    plan.settings.capDays = 4;
    plan.settings.gapMs = 1500;
    std::vector<std::string> script;
    CareerResult played;
    try {
        checkPlan(plan);
        played = playCareer(plan, 7, &script);
    } catch (const StrategyError& e) {
        requireLine(e);
        return 0;
    }
    // The scripted player plays the script it was written as to the same
    // History (on a fresh disk, as the simulation's was).
    std::string text;
    for (const std::string& line : script) text += line + "\n";
    test::MemoryDisk disk;
    std::ostringstream out, err;
    ScriptHost host(out, err, Services{.files = &disk});
    std::istringstream lines(text);
    require(host.run(lines) == 0, "the written script does not play: " + err.str());
    require(host.game().sheet().history() == played.history,
            "the written script plays another History");
    return 0;
}

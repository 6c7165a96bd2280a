#pragma once
// One simulated career: a game of its own on a disk in memory, played with
// no window from BEGIN (and a scenario, when given), or from a copy of a
// career as it stood (the outlook), through the strategy's steps and NEXT
// MATCH, with a fixed stretch of virtual time between the presses, until
// the career ends or the cap of match days is reached.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "career/Outcome.h"
#include "sim/SimulationSettings.h"

namespace wt {

class Game;
class Policy;
class Strategy;
struct KeptCareer;

// How a career ended, in the order the report lists them.
enum class CareerEnd {
    Bankruptcy,
    MatchFixing,
    Drugs,
    ForcedRetirement,
    Accident,
    Retired,
    ScenarioWon,
    CapReached,
};
inline constexpr std::size_t kCareerEndCount = kEndingCount + 1;
// The game's endings first, in their order: one is the other.
static_assert(static_cast<int>(CareerEnd::Bankruptcy) == static_cast<int>(Ending::Bankruptcy) &&
              static_cast<int>(CareerEnd::MatchFixing) == static_cast<int>(Ending::MatchFixing) &&
              static_cast<int>(CareerEnd::Drugs) == static_cast<int>(Ending::Drugs) &&
              static_cast<int>(CareerEnd::ForcedRetirement) ==
                  static_cast<int>(Ending::ForcedRetirement) &&
              static_cast<int>(CareerEnd::Accident) == static_cast<int>(Ending::Accident) &&
              static_cast<int>(CareerEnd::Retired) == static_cast<int>(Ending::Retired) &&
              static_cast<int>(CareerEnd::ScenarioWon) == static_cast<int>(Ending::ScenarioWon) &&
              static_cast<std::size_t>(CareerEnd::CapReached) == kEndingCount);
const char* careerEndName(CareerEnd end);  // "bankruptcy", "match fixing" ...
const char* careerEndKey(CareerEnd end);   // "bankruptcy", "match_fixing" ...

// The figures a career ends with; NaN where the field could not be read.
struct CareerResult {
    CareerEnd end = CareerEnd::CapReached;
    double matches = 0, runs = 0, average = 0, hundreds = 0, highest = 0, wealth = 0;
    std::vector<std::string> history{};  // only for a career written as a script
    std::string journal{};               // only for a career journaled (CareerPlan::journal)
};

// The end the game recorded, or CapReached while the career goes on.
CareerEnd simEnd(std::optional<Ending> ending);

struct CareerPlan {
    SimulationSettings settings{};       // the gap, the cap, the scenario's path
    const Strategy* strategy = nullptr;  // null: No to every question, nothing else
    // Decides in the strategy's place when set (the outlook's "as I play");
    // the strategy is then only what checkPlan checks.
    const Policy* policy = nullptr;
    std::string scenarioText{};  // the scenario's text, read once for every career
    // A benchmark's stopwatch: when set, the wall time of the NEXT MATCH
    // presses alone (each with what it shows) is added to it, in nanoseconds.
    std::int64_t* pressNanos = nullptr;
    // Each career's journal, as the kept career's file would hold it.
    bool journal = false;
};

// The seed of career `index` of a simulation seeded with `seed`: careers
// depend on nothing else, so the report does not depend on how many are
// played at once. Fits a script's seed line.
std::uint64_t careerSeed(std::uint64_t seed, std::uint64_t index);

class SimHost;

// Plays careers one after another on one game of its own (a job's, in its
// own thread): before each career but the first, every screen goes as NEW
// CAREER takes them away, and the game's disk is emptied, so each career is
// played exactly as on a new game, at a fraction of a new game's cost.
class CareerPlayer {
public:
    explicit CareerPlayer(const CareerPlan& plan);
    ~CareerPlayer();
    CareerPlayer(const CareerPlayer&) = delete;
    CareerPlayer& operator=(const CareerPlayer&) = delete;

    // Plays one career. With `script`, writes into it every line the
    // scripted player needs to play the same career again. Throws
    // StrategyError when a strategy line names something the game does not
    // have.
    CareerResult play(std::uint64_t seed, std::vector<std::string>* script = nullptr);

    // The career the next playOn calls go on from: copied once, without
    // its chance state, History or days, which a continuation has no use for.
    void startFrom(const KeptCareer& from);
    // Plays the career on from where startFrom's copy stood, its draws
    // seeded with `seed` (never the copied career's own), no further than
    // the plan's cap of presses. `afterPress` looks at the game after each
    // press of NEXT MATCH and the stretch of time after it. A career that
    // has ended, or whose player is retired, is not played on.
    CareerResult playOn(std::uint64_t seed,
                        const std::function<void(const Game&)>& afterPress = {});

    // The career as it stands after the last play (a calibration stops one
    // at a match day and looks ahead from there).
    KeptCareer copy() const;

private:
    std::unique_ptr<SimHost> host_;
};

// Throws StrategyError when the plan's strategy names a field, box or
// command the game does not have: checked on a new game before any career
// is played.
void checkPlan(const CareerPlan& plan);

// One career on a new game.
CareerResult playCareer(const CareerPlan& plan, std::uint64_t seed,
                        std::vector<std::string>* script = nullptr);

}  // namespace wt

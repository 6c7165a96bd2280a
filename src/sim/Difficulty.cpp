/*
 * Estimates how often a scenario is won by playing seeded careers under one fixed strategy, then
 * words the share and its interval. Threads call play for slices of work, and each takes career
 * numbers from one shared atomic counter, so no number is played twice. The cache files results
 * under the same content hash that seeds the careers.
 */
#include "sim/Difficulty.h"

// g++ 12 at -O3 warns wrongly about `"literal" + std::string` (-Wrestrict);
// the texts here are built that way for reading's sake.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <algorithm>
#include <sstream>

#include "sheet/Numbers.h"
#include "sim/OutlookText.h"
#include "sim/Strategy.h"
#include "storage/JsonText.h"

namespace wt {
namespace {

// Where the scenario lies on each career's disk in memory.
constexpr const char* kScenarioPath = "/scenario.SCR";

}  // namespace

std::uint64_t contentKey(const std::string& text)
{
    std::uint64_t h = 14695981039346656037ull;
    // Unsigned, so bytes above 127 are not sign-extended before the XOR.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The seed is hashed from text_, not the parameter, which has been moved from by then; this relies
// on text_ being declared before seed_.
ScenarioDifficulty::ScenarioDifficulty(std::string scenarioText, std::uint64_t careers)
    : text_(std::move(scenarioText)),
      careers_(std::max<std::uint64_t>(careers, 1)),
      seed_(contentKey(text_))
{
    std::istringstream in(kCarefulStrategy);
    careful_ = std::make_unique<Strategy>(Strategy::read(in, "careful"));
    plan_.strategy = careful_.get();
    plan_.settings.scenario = kScenarioPath;
    plan_.scenarioText = text_;
}

ScenarioDifficulty::~ScenarioDifficulty() = default;

// True means no career number is left to hand out or play was cancelled; other threads may still
// be finishing theirs.
bool ScenarioDifficulty::play(std::uint64_t most)
{
    if (cancelled_ || next_.load() >= careers_) return true;
    std::unique_ptr<CareerPlayer> player;
    {
        std::lock_guard hold(lock_);
        if (!idle_.empty()) {
            player = std::move(idle_.back());
            idle_.pop_back();
        }
    }
    if (!player) player = std::make_unique<CareerPlayer>(plan_);
    for (std::uint64_t played = 0; played < most && !cancelled_; ++played) {
        const std::uint64_t k = next_.fetch_add(1);
        // Each thread that finds no work still advances the counter, so it can pass careers_.
        if (k >= careers_) break;
        if (player->play(careerSeed(seed_, k)).end == CareerEnd::ScenarioWon) ++won_;
        done_.fetch_add(1, std::memory_order_release);
    }
    std::lock_guard hold(lock_);
    idle_.push_back(std::move(player));
    return cancelled_ || next_.load() >= careers_;
}

// Wins may arrive after done is read: with 10 done and 11 won, min gives 10, keeping the share
// within 1.
Chance95 ScenarioDifficulty::won() const
{
    // A career is counted won before it is counted played.
    const std::uint64_t done = this->done(), won = std::min(won_.load(), done);
    return {won, wilson(won, done)};
}

std::optional<Chance95> DifficultyCache::find(const std::string& text) const
{
    const auto it = known_.find(contentKey(text));
    if (it == known_.end()) return std::nullopt;
    return it->second;
}

void DifficultyCache::keep(const std::string& text, const Chance95& won)
{
    known_[contentKey(text)] = won;
}

std::string difficultyText(const Chance95& won, std::uint64_t careers)
{
    return "Won by " + percentText(won.rate.share) + " of " +
           formatGrouped(static_cast<double>(careers)) + " careful careers (95 % interval " +
           percentText(won.rate.low) + " to " + percentText(won.rate.high) + ").";
}

std::string difficultyBrief(const Chance95& won)
{
    return "Scenario: won by " + percentText(won.rate.share) + " of careful careers";
}

// Returns bare members without braces, for the caller to enclose.
std::string difficultyEventJson(const Chance95& won, std::uint64_t careers)
{
    return "\"careers\":" + std::to_string(careers) + "," + chanceJson(won) +
           ",\"text\":" + jsonString(difficultyText(won, careers));
}

}  // namespace wt

#pragma once
// How hard a scenario is, told after SCENARIO loads it: the share of
// careers that win it, each from BEGIN with the scenario loaded and played
// by the careful player, as `willowtide --simulate 2000 --scenario FILE
// --strategy examples/careful.txt` plays them, with its interval. The
// careers are seeded from the file's content, so the same file always
// tells the same, and a program asks once per content (DifficultyCache).
// Played in slices and on any threads, as the outlook is.
#include <atomic>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sim/Career.h"
#include "sim/Outlook.h"

namespace wt {

class ScenarioDifficulty {
public:
    static constexpr std::uint64_t kCareers = 2000;

    explicit ScenarioDifficulty(std::string scenarioText, std::uint64_t careers = kCareers);
    ~ScenarioDifficulty();
    ScenarioDifficulty(const ScenarioDifficulty&) = delete;
    ScenarioDifficulty& operator=(const ScenarioDifficulty&) = delete;

    // As Outlook::play: true when nothing is left to play.
    bool play(std::uint64_t most = std::numeric_limits<std::uint64_t>::max());
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    std::uint64_t done() const { return done_.load(std::memory_order_acquire); }
    std::uint64_t total() const { return careers_; }
    // The careers won of those played so far, with its interval.
    Chance95 won() const;
    const std::string& text() const { return text_; }

private:
    std::string text_;
    std::uint64_t careers_;
    std::uint64_t seed_;
    std::unique_ptr<Strategy> careful_;
    CareerPlan plan_;
    std::atomic<std::uint64_t> next_{0};
    std::atomic<std::uint64_t> done_{0};
    std::atomic<std::uint64_t> won_{0};
    std::atomic<bool> cancelled_{false};
    std::mutex lock_;
    std::vector<std::unique_ptr<CareerPlayer>> idle_;
};

// A scenario file's content in 64 bits (FNV-1a): the careers' seed, and
// what the cache knows a scenario by.
std::uint64_t contentKey(const std::string& text);

// The difficulties told so far in this program, by content.
class DifficultyCache {
public:
    std::optional<Chance95> find(const std::string& text) const;
    void keep(const std::string& text, const Chance95& won);

private:
    std::map<std::uint64_t, Chance95> known_;
};

// "Won by 23.4 % of 2,000 careful careers (95 % interval 21.6 % to 25.3 %)."
std::string difficultyText(const Chance95& won, std::uint64_t careers);
// The same in brief, where a line has little room: "Scenario: won by 23.4 %
// of careful careers".
std::string difficultyBrief(const Chance95& won);
// The same as the scripted player's `difficulty` event tells it: the members
// "careers", "count" (won), "share", "low", "high" and "text".
std::string difficultyEventJson(const Chance95& won, std::uint64_t careers);

}  // namespace wt

#pragma once
// The outlook (Career, Outlook…): where a career is heading. From a copy of
// the career as it stands, many continuations are played, each on a game of
// its own with draws of its own (seeded from the outlook's seed and its
// number, never from the career's chance source, journal or files), and
// told as chances with their intervals, spreads and a fan chart of career
// runs by match.
//
// The same figures come out for the same seed however many threads play
// the continuations, in whatever order: each continuation depends on its
// number alone, and every figure is a count or an exact sum. The desktop
// plays them on threads of its own while its window stays live; the page,
// which has one thread, a slice at a time between its frames; the scripted
// player all at once.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app/CareerCopy.h"
#include "sim/Career.h"
#include "sim/OutlookStrategies.h"
#include "sim/Tally.h"

namespace wt {

struct OutlookRequest {
    static constexpr std::uint64_t kDefaultContinuations = 10'000;
    static constexpr std::uint64_t kMostContinuations = 1'000'000;
    CareerCopy start;
    OutlookStrategy strategy = OutlookStrategy::AsIPlay;
    std::uint64_t continuations = kDefaultContinuations;  // 1 to kMostContinuations
    std::uint64_t seed = 0;
    std::int64_t gapMs = SimulationSettings::kDefaultGapMs;
    std::int64_t capDays = SimulationSettings::kDefaultCapDays;
};

// A chance with its 95 % Wilson score interval.
struct Chance95 {
    std::uint64_t count = 0;
    Rate rate;
};

struct Milestone {
    std::string name;      // "1,000 career runs", "Beat the record HIGHEST SCORE (179)"
    bool already = false;  // reached before the outlook began: no chance to tell
    Chance95 chance;
};

// Career runs after a match, over every continuation: one that ended before
// it counts with the runs it ended with.
struct FanPoint {
    std::int64_t match = 0;  // the match count
    double p10 = 0, p50 = 0, p90 = 0;
    double playing = 0;  // the share of continuations still playing after it
};

struct OutlookFigures {
    OutlookStrategy strategy = OutlookStrategy::AsIPlay;
    std::uint64_t seed = 0;
    std::uint64_t asked = 0;   // continuations asked for
    std::uint64_t played = 0;  // played (fewer when cancelled)
    std::string learnt;        // what "as I play" learnt, in words
    std::int64_t matches = 0;  // the career's match count when the outlook began
    double runs = 0;
    std::array<Chance95, kCareerEndCount> ends{};
    std::vector<Milestone> milestones;
    Spread matchesLeft, finalRuns, finalHundreds, finalWealth;
    std::vector<FanPoint> fan;
};

class Outlook {
public:
    // The furthest the fan chart looks, in matches from the present one.
    static constexpr std::int64_t kFanMatches = 300;

    explicit Outlook(OutlookRequest request);
    ~Outlook();
    Outlook(const Outlook&) = delete;
    Outlook& operator=(const Outlook&) = delete;

    // Plays continuations on the calling thread, on a game of its own, until
    // every one is played, the outlook is cancelled, or `most` more have been
    // played by this call. Any number of threads may call it at once. True
    // when nothing is left to play.
    bool play(std::uint64_t most = std::numeric_limits<std::uint64_t>::max());
    // Asks every play() to stop after the continuation it is playing.
    void cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }
    std::uint64_t done() const { return done_.load(std::memory_order_acquire); }
    std::uint64_t total() const { return request_.continuations; }
    // The figures of every continuation played so far: all of them once no
    // play() is running and nothing is left.
    OutlookFigures figures() const;

    const OutlookRequest& request() const { return request_; }

private:
    struct Tally;
    struct Player;
    std::unique_ptr<Player> takePlayer();
    void givePlayer(std::unique_ptr<Player> player);

    OutlookRequest request_;
    std::unique_ptr<Policy> policy_;
    CareerPlan plan_;
    std::atomic<std::uint64_t> next_{0};
    std::atomic<std::uint64_t> done_{0};
    std::atomic<bool> cancelled_{false};
    mutable std::mutex lock_;  // over what follows
    std::unique_ptr<Tally> tally_;
    std::vector<std::unique_ptr<Player>> idle_;
};

// Runs `work` on `threads` threads at once, the calling one among them (on
// fewer where no more can be started, as in a page), and waits for all.
void onThreads(unsigned threads, const std::function<void()>& work);

// The whole outlook on `threads` threads (the calling one among them; one
// where no thread can be started, as in a page).
OutlookFigures lookAhead(OutlookRequest request, unsigned threads = 1);

// The seed of continuation `index` of an outlook seeded with `seed`.
std::uint64_t continuationSeed(std::uint64_t seed, std::uint64_t index);

}  // namespace wt

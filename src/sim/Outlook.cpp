#include "sim/Outlook.h"

// g++ 12 at -O3 warns wrongly about `"literal" + std::string` (-Wrestrict);
// the texts here are built that way for reading's sake.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <algorithm>
#include <cmath>
#include <map>
#include <system_error>
#include <thread>

#include "game/Game.h"
#include "records/RecordBook.h"
#include "sheet/Numbers.h"
#include "sheet/PlayerSheet.h"

namespace wt {
namespace {

std::uint64_t mix(std::uint64_t x)
{
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// How often each value came: a figure's percentiles, exact, from counts
// that add up the same in any order.
using Counts = std::map<double, std::uint64_t>;

void addAll(Counts& into, const Counts& from)
{
    for (const auto& [value, n] : from) into[value] += n;
}

// The value of rank k (1 to the total), as the sorted values would give it.
double ranked(const Counts& counts, std::uint64_t k)
{
    std::uint64_t below = 0;
    for (const auto& [value, n] : counts) {
        below += n;
        if (below >= k) return value;
    }
    return counts.empty() ? 0 : counts.rbegin()->first;
}

// The nearest-rank percentile p of `total` values, as Spread gives it.
double percentile(const Counts& counts, std::uint64_t total, double p)
{
    if (total == 0) return 0;
    const auto k = static_cast<std::uint64_t>(std::ceil(p * static_cast<double>(total)));
    return ranked(counts, std::clamp<std::uint64_t>(k, 1, total));
}

double median(const Counts& counts, std::uint64_t total)
{
    if (total == 0) return 0;
    return total % 2 ? ranked(counts, total / 2 + 1)
                     : (ranked(counts, total / 2) + ranked(counts, total / 2 + 1)) / 2;
}

double fieldOf(const KeptCareer& k, std::string_view name)
{
    for (const auto& [n, text] : k.fields)
        if (n == name) return tryReadDouble(text).value_or(0);
    return 0;
}

// A figure as a number; 0 where it cannot be read (a count's key is never NaN).
double number(const Field& f)
{
    const double v = tryReadDouble(f).value_or(0);
    return std::isnan(v) ? 0 : v;
}

const char* memberName(Field PlayerSheet::*member)
{
    for (const PlayerSheet::Entry& e : PlayerSheet::fields())
        if (e.member == member) return e.name;
    return "";
}

// What a continuation is watched for, as it goes: the most each figure
// ever came to (the record book and the honours look at the best, a
// figure such as wealth goes down again).
enum Watched {
    kRuns,
    kHundreds,
    kStage,  // myskilll: 4 captain, 9 the World 11
    kRecordFirst,
    kWatchedCount = kRecordFirst + static_cast<int>(kRecordCount)
};

std::array<double, kWatchedCount> watchedNow(const PlayerSheet& s)
{
    std::array<double, kWatchedCount> w{};
    w[kRuns] = number(s.runs);
    w[kHundreds] = number(s.hundreds);
    w[kStage] = number(s.myskilll);
    for (std::size_t r = 0; r < kRecordCount; ++r)
        w[kRecordFirst + r] = number(s.*recordRows()[r].figure);
    return w;
}

// "1st", "2nd", "3rd", "4th" ... "11th", "12th", "13th" ... "21st".
std::string ordinal(double n)
{
    const auto whole = static_cast<std::int64_t>(std::clamp(n, 0.0, 1e15));
    const std::int64_t last = whole % 10, lastTwo = whole % 100;
    const char* suffix = lastTwo >= 11 && lastTwo <= 13 ? "th"
                         : last == 1                    ? "st"
                         : last == 2                    ? "nd"
                         : last == 3                    ? "rd"
                                                        : "th";
    return formatGrouped(static_cast<double>(whole)) + suffix;
}

// A milestone: reached once watched figure `what` comes to `at`.
struct MilestoneDef {
    std::string name;
    int what;
    double at;
    bool already;
};

std::vector<MilestoneDef> milestonesOf(const CareerCopy& c)
{
    const KeptCareer& k = c.career;
    std::vector<MilestoneDef> all;
    const double runs = fieldOf(k, "runs"), hundreds = fieldOf(k, "hundreds"),
                 stage = fieldOf(k, "myskilll");
    for (double target : {1000.0, 5000.0, 10000.0})
        all.push_back({formatGrouped(target) + " career runs", kRuns, target, runs >= target});
    all.push_back(
        {"A hundred more (his " + ordinal(hundreds + 1) + ")", kHundreds, hundreds + 1, false});
    all.push_back({"Captain of the team", kStage, 4, stage >= 4});
    all.push_back({"Selected in the World 11", kStage, 9, stage >= 9});
    for (std::size_t r = 0; r < kRecordCount; ++r) {
        const auto value = tryReadDouble(c.book.values[r]);
        if (!value) continue;  // a record that cannot be read cannot be beaten
        const RecordRow& row = recordRows()[r];
        const double now = fieldOf(k, memberName(row.figure));
        all.push_back({std::string("The record ") + row.caption + " (" + c.book.values[r] + ", " +
                           c.book.holders[r] + ")",
                       static_cast<int>(kRecordFirst + r), *value, now >= *value});
    }
    return all;
}

}  // namespace

std::uint64_t continuationSeed(std::uint64_t seed, std::uint64_t index)
{
    // Apart from the simulator's careers: the same numbers never give the
    // same draws there and here.
    return mix(mix(seed ^ 0x6F75746C6F6F6Bull) ^ index) >> 1;
}

// What the continuations played so far came to.
struct Outlook::Tally {
    std::uint64_t played = 0;
    std::array<std::uint64_t, kCareerEndCount> ends{};
    std::vector<std::uint64_t> milestones;
    FigureTally matchesLeft, finalRuns, finalHundreds, finalWealth;
    // Career runs after match m from now (m = 1 ..), for the continuations
    // that played it; and the runs each ended with, by the last match from
    // now that it played (0 .. kFanMatches).
    std::vector<Counts> playing, ended;

    explicit Tally(std::size_t milestoneCount)
        : milestones(milestoneCount), playing(kFanMatches), ended(kFanMatches + 1)
    {
    }
    void add(const Tally& o)
    {
        played += o.played;
        for (std::size_t e = 0; e < ends.size(); ++e) ends[e] += o.ends[e];
        for (std::size_t m = 0; m < milestones.size(); ++m) milestones[m] += o.milestones[m];
        matchesLeft.add(o.matchesLeft);
        finalRuns.add(o.finalRuns);
        finalHundreds.add(o.finalHundreds);
        finalWealth.add(o.finalWealth);
        for (std::size_t m = 0; m < playing.size(); ++m) addAll(playing[m], o.playing[m]);
        for (std::size_t m = 0; m < ended.size(); ++m) addAll(ended[m], o.ended[m]);
    }
};

// A game of its own, with the copy of the career it plays on from.
struct Outlook::Player {
    CareerPlayer player;
    explicit Player(const CareerPlan& plan, const KeptCareer& from) : player(plan)
    {
        player.startFrom(from);
    }
};

Outlook::Outlook(OutlookRequest request) : request_(std::move(request))
{
    request_.continuations =
        std::clamp<std::uint64_t>(request_.continuations, 1, OutlookRequest::kMostContinuations);
    policy_ = outlookPolicy(request_.strategy, request_.start.career);
    plan_.settings.gapMs = request_.gapMs;
    plan_.settings.capDays = request_.capDays;
    plan_.policy = policy_.get();
    tally_ = std::make_unique<Tally>(milestonesOf(request_.start).size());
}

Outlook::~Outlook() = default;

std::unique_ptr<Outlook::Player> Outlook::takePlayer()
{
    {
        std::lock_guard hold(lock_);
        if (!idle_.empty()) {
            std::unique_ptr<Player> p = std::move(idle_.back());
            idle_.pop_back();
            return p;
        }
    }
    return std::make_unique<Player>(plan_, request_.start.career);
}

void Outlook::givePlayer(std::unique_ptr<Player> player)
{
    std::lock_guard hold(lock_);
    idle_.push_back(std::move(player));
}

bool Outlook::play(std::uint64_t most)
{
    const std::uint64_t total = request_.continuations;
    if (cancelled_ || next_.load() >= total) return true;
    std::unique_ptr<Player> p = takePlayer();
    const std::vector<MilestoneDef> defs = milestonesOf(request_.start);
    Tally tally(defs.size());
    const KeptCareer& start = request_.start.career;
    const double startMatches = fieldOf(start, "matches");
    const auto startWatch = [&] {
        std::array<double, kWatchedCount> w{};
        w[kRuns] = fieldOf(start, "runs");
        w[kHundreds] = fieldOf(start, "hundreds");
        w[kStage] = fieldOf(start, "myskilll");
        for (std::size_t r = 0; r < kRecordCount; ++r)
            w[kRecordFirst + r] = fieldOf(start, memberName(recordRows()[r].figure));
        return w;
    }();

    // Each continuation: its best figures, and its runs after every match.
    std::array<double, kWatchedCount> best{};
    std::int64_t lastAhead = 0;
    double lastRuns = 0;
    const std::function<void(const Game&)> watch = [&](const Game& game) {
        const std::array<double, kWatchedCount> now = watchedNow(game.sheet());
        for (int w = 0; w < kWatchedCount; ++w) best[w] = std::max(best[w], now[w]);
        const double matches = number(game.sheet().matches);
        const auto ahead = static_cast<std::int64_t>(
            std::clamp(matches - startMatches, 0.0, static_cast<double>(kFanMatches)));
        lastRuns = now[kRuns];
        for (std::int64_t m = lastAhead + 1; m <= ahead; ++m)
            ++tally.playing[static_cast<std::size_t>(m - 1)][lastRuns];
        lastAhead = std::max(lastAhead, ahead);
    };

    std::uint64_t played = 0;
    for (; played < most && !cancelled_; ++played) {
        const std::uint64_t k = next_.fetch_add(1);
        if (k >= total) break;
        best = startWatch;
        lastAhead = 0;
        lastRuns = startWatch[kRuns];
        const CareerResult r = p->player.playOn(continuationSeed(request_.seed, k), watch);
        ++tally.played;
        ++tally.ends[static_cast<std::size_t>(r.end)];
        for (std::size_t m = 0; m < defs.size(); ++m)
            if (!defs[m].already && best[defs[m].what] >= defs[m].at) ++tally.milestones[m];
        tally.matchesLeft.add(r.matches - startMatches);
        tally.finalRuns.add(r.runs);
        tally.finalHundreds.add(r.hundreds);
        tally.finalWealth.add(r.wealth);
        if (lastAhead < kFanMatches)
            ++tally.ended[static_cast<std::size_t>(lastAhead)]
                         [std::isnan(r.runs) ? lastRuns : r.runs];
        done_.fetch_add(1, std::memory_order_release);
    }
    givePlayer(std::move(p));
    std::lock_guard hold(lock_);
    tally_->add(tally);
    return cancelled_ || next_.load() >= total;
}

OutlookFigures Outlook::figures() const
{
    std::lock_guard hold(lock_);
    const Tally& t = *tally_;
    OutlookFigures f;
    f.strategy = request_.strategy;
    f.seed = request_.seed;
    f.asked = request_.continuations;
    f.played = t.played;
    const KeptCareer& start = request_.start.career;
    if (request_.strategy == OutlookStrategy::AsIPlay) f.learnt = describe(learnPlay(start));
    f.matches = static_cast<std::int64_t>(std::clamp(fieldOf(start, "matches"), 0.0, 1e15));
    f.runs = fieldOf(start, "runs");
    for (std::size_t e = 0; e < kCareerEndCount; ++e)
        f.ends[e] = {t.ends[e], wilson(t.ends[e], t.played)};
    const std::vector<MilestoneDef> defs = milestonesOf(request_.start);
    for (std::size_t m = 0; m < defs.size(); ++m)
        f.milestones.push_back(
            {defs[m].name, defs[m].already, {t.milestones[m], wilson(t.milestones[m], t.played)}});
    f.matchesLeft = t.matchesLeft.spread();
    f.finalRuns = t.finalRuns.spread();
    f.finalHundreds = t.finalHundreds.spread();
    f.finalWealth = t.finalWealth.spread();

    // The fan: from now, as long as one continuation in fifty plays on (at
    // least ten matches, at most kFanMatches).
    if (t.played == 0) return f;
    const auto share = [&](std::int64_t m) {
        std::uint64_t n = 0;
        for (const auto& [value, c] : t.playing[static_cast<std::size_t>(m - 1)]) n += c;
        return static_cast<double>(n) / static_cast<double>(t.played);
    };
    std::int64_t horizon = 10;
    for (std::int64_t m = 1; m <= kFanMatches; ++m)
        if (share(m) >= 0.02) horizon = std::max(horizon, m + 1);
    horizon = std::min<std::int64_t>(horizon, kFanMatches);
    f.fan.push_back({f.matches, f.runs, f.runs, f.runs, 1.0});
    Counts over;  // the continuations that ended before the match
    for (std::int64_t m = 1; m <= horizon; ++m) {
        addAll(over, t.ended[static_cast<std::size_t>(m - 1)]);
        Counts all = over;
        addAll(all, t.playing[static_cast<std::size_t>(m - 1)]);
        f.fan.push_back({f.matches + m, percentile(all, t.played, 0.10), median(all, t.played),
                         percentile(all, t.played, 0.90), share(m)});
    }
    return f;
}

void onThreads(unsigned threads, const std::function<void()>& work)
{
    std::vector<std::thread> others;
    for (unsigned j = 1; j < threads; ++j) {
        try {
            others.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no thread to be had: this one does it all
        }
    }
    work();
    for (std::thread& t : others) t.join();
}

OutlookFigures lookAhead(OutlookRequest request, unsigned threads)
{
    Outlook outlook(std::move(request));
    onThreads(threads, [&outlook] { outlook.play(); });
    return outlook.figures();
}

}  // namespace wt

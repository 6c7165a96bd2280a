// Is the outlook honest? Careers are played from BEGIN with a strategy,
// each stopped at a match day drawn at random (without looking at how long
// it will last); from the career as it stood there the outlook predicts
// each ending, and the same career played on with its own draws (the same
// seed, no stop) says how it did end. Predictions are grouped in tenths: in
// each, the mean predicted chance beside how often that ending came, and
// whether it lands within 2 points where a tenth holds 1,000 careers. Then the speed: an outlook of
// 10,000 continuations from a mid-career state on one thread and on two,
// beside whole careers as --simulate plays them.
//
//   outlook_calibration [CAREERS [CONTINUATIONS [STRATEGY...]]]
//   (default 2000, 400, careful and as-i-play)
//   outlook_calibration --speed-only      the speed alone
//   outlook_calibration --one N [STRATEGY]  one outlook of N, for a profiler
//   outlook_calibration --copy FILE       writes the mid-career state's copy
//     (copyText), which the page's figures time the outlook's module from
//
// Under WebAssembly (node, one thread: no thread can be started there) the
// "two threads" figure is one thread's again.
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/CareerCopy.h"
#include "keep/KeptCareer.h"
#include "records/RecordBook.h"
#include "sim/Career.h"
#include "sim/Outlook.h"
#include "sim/OutlookStrategies.h"
#include "sim/Strategy.h"

namespace {

using namespace wt;
using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

std::uint64_t draw(std::uint64_t& state)
{
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

struct Bin {
    std::uint64_t n = 0, happened = 0;
    double predicted = 0;
};
using Bins = std::array<std::array<Bin, 10>, kCareerEndCount>;

// The careers one thread looked at.
struct Part {
    Bins bins{};
    std::uint64_t used = 0, endedBefore = 0;
};

// A stop drawn without looking at the career's future: uniform over the
// first `days` match days; a career that ended before it has nothing left
// to predict and is left out. (A stop drawn from the career's own length
// would tell the outlook's figures something of how it ends.)
void calibrate(OutlookStrategy strategy, std::uint64_t careers, std::uint64_t continuations)
{
    const std::unique_ptr<Policy> policy = outlookPolicy(strategy, KeptCareer{});
    CareerPlan full;
    full.policy = policy.get();
    const auto start = Clock::now();

    // How long its careers last: the stops are drawn from the first days of
    // nine careers in ten.
    std::vector<double> lengths;
    {
        CareerPlayer p(full);
        for (std::uint64_t c = 0; c < 2000; ++c)
            lengths.push_back(p.play(careerSeed(98, c)).matches);
        std::sort(lengths.begin(), lengths.end());
    }
    const auto days = static_cast<std::uint64_t>(std::max(1.0, lengths[lengths.size() * 9 / 10]));

    // The outlook's figure is judged on continuations that did not choose its
    // tenth: a career is put in a tenth by one half of its continuations and
    // the chance shown beside it is the other half's. (Binned by the very
    // figure it is judged by, a tenth gathers the figures that chance pushed
    // into it, and a true outlook looks wrong at the edges.)
    const std::uint64_t half = std::max<std::uint64_t>(1, continuations / 2);
    std::atomic<std::uint64_t> next{0}, used{0};
    std::mutex lock;
    Part all;
    onThreads(2, [&] {
        Part part;
        CareerPlayer whole(full);
        // Until `careers` careers are looked at (the stops after a career's
        // end do not count).
        for (std::uint64_t c; used.load() < careers;) {
            c = next.fetch_add(1);
            const std::uint64_t seed = careerSeed(99, c);
            std::uint64_t state = seed;
            CareerPlan stopped = full;
            stopped.settings.capDays = static_cast<std::int64_t>(1 + draw(state) % days);
            CareerPlayer at(stopped);
            if (at.play(seed).end != CareerEnd::CapReached) {
                ++part.endedBefore;
                continue;
            }
            if (used.fetch_add(1) >= careers) break;
            const CareerResult truth = whole.play(seed);
            OutlookRequest r{.start = {at.copy(), defaultBook()},
                             .strategy = strategy,
                             .continuations = half,
                             .seed = 2 * c};
            const OutlookFigures sorter = lookAhead(r, 1);
            r.seed = 2 * c + 1;
            const OutlookFigures judged = lookAhead(std::move(r), 1);
            ++part.used;
            for (std::size_t e = 0; e < kCareerEndCount; ++e) {
                const double p = sorter.ends[e].rate.share;
                Bin& b = part.bins[e][std::min<std::size_t>(9, static_cast<std::size_t>(p * 10))];
                ++b.n;
                b.predicted += judged.ends[e].rate.share;
                if (static_cast<std::size_t>(truth.end) == e) ++b.happened;
            }
        }
        std::lock_guard hold(lock);
        all.used += part.used;
        all.endedBefore += part.endedBefore;
        for (std::size_t e = 0; e < kCareerEndCount; ++e)
            for (std::size_t t = 0; t < 10; ++t) {
                all.bins[e][t].n += part.bins[e][t].n;
                all.bins[e][t].happened += part.bins[e][t].happened;
                all.bins[e][t].predicted += part.bins[e][t].predicted;
            }
    });

    std::printf(
        "\n%s: %llu careers stopped at a match day drawn from the first %llu "
        "(%llu more had ended before it), %llu + %llu continuations each, %.1f s\n",
        outlookStrategyName(strategy), static_cast<unsigned long long>(all.used),
        static_cast<unsigned long long>(days), static_cast<unsigned long long>(all.endedBefore),
        static_cast<unsigned long long>(half), static_cast<unsigned long long>(half),
        seconds(start));
    std::printf("%-18s %-9s %8s %10s %10s %8s\n", "ending", "tenth", "careers", "predicted",
                "happened", "diff");
    int judgedBins = 0, outside = 0;
    double worst = 0;
    for (std::size_t e = 0; e < kCareerEndCount; ++e)
        for (std::size_t t = 0; t < 10; ++t) {
            const Bin& b = all.bins[e][t];
            if (b.n == 0) continue;
            const double pred = b.predicted / double(b.n), seen = double(b.happened) / double(b.n);
            const double diff = 100 * (seen - pred);
            if (b.n >= 1000) {
                ++judgedBins;
                worst = std::max(worst, std::abs(diff));
                if (std::abs(diff) > 2) ++outside;
            }
            std::printf("%-18s %3zu-%3zu%%  %8llu %9.1f%% %9.1f%% %+7.1f%s\n",
                        careerEndName(static_cast<CareerEnd>(e)), t * 10, t * 10 + 10,
                        static_cast<unsigned long long>(b.n), 100 * pred, 100 * seen, diff,
                        b.n >= 1000 ? "" : "  (fewer than 1,000)");
        }
    std::printf("%d tenths with 1,000 careers or more: %d outside +-2 points, the worst %.2f\n",
                judgedBins, outside, worst);
}

KeptCareer midCareer()
{
    const std::unique_ptr<Policy> policy = outlookPolicy(OutlookStrategy::Careful, KeptCareer{});
    CareerPlan plan;
    plan.policy = policy.get();
    plan.settings.capDays = 20;  // mid-career: twenty match days in
    CareerPlayer p(plan);
    p.play(careerSeed(7, 3));
    return p.copy();
}

void speed()
{
    const std::unique_ptr<Policy> policy = outlookPolicy(OutlookStrategy::Careful, KeptCareer{});
    const KeptCareer mid = midCareer();
    for (unsigned threads : {1u, 2u}) {
        const auto start = Clock::now();
        const OutlookFigures f = lookAhead({.start = {mid, defaultBook()},
                                            .strategy = OutlookStrategy::Careful,
                                            .continuations = 10'000,
                                            .seed = 1},
                                           threads);
        const double s = seconds(start);
        std::printf(
            "outlook, 10,000 continuations, %u thread(s): %.3f s (%.1f us a continuation, "
            "%.1f match days each)\n",
            threads, s, 1e6 * s / double(f.played), f.matchesLeft.mean);
    }
    CareerPlan whole;
    whole.policy = policy.get();
    CareerPlayer w(whole);
    const auto start = Clock::now();
    double days = 0;
    const int careers = 2000;
    for (int c = 0; c < careers; ++c) days += w.play(careerSeed(8, c)).matches;
    const double s = seconds(start);
    std::printf(
        "--simulate's careers from BEGIN, careful, one thread: %.1f us a career "
        "(%.1f match days each)\n",
        1e6 * s / careers, days / careers);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::string(argv[1]) == "--speed-only") {
        speed();
        return 0;
    }
    if (argc > 2 && std::string(argv[1]) == "--copy") {
        std::ofstream out(argv[2], std::ios::binary);
        out << copyText({midCareer(), defaultBook()});
        return out.flush() ? 0 : 1;
    }
    // One outlook on one thread, for a profiler: --one N [STRATEGY].
    if (argc > 2 && std::string(argv[1]) == "--one") {
        const auto s = outlookStrategyByKey(argc > 3 ? argv[3] : "careful");
        const OutlookFigures f = lookAhead({.start = {midCareer(), defaultBook()},
                                            .strategy = s.value_or(OutlookStrategy::Careful),
                                            .continuations = std::strtoull(argv[2], nullptr, 10),
                                            .seed = 1},
                                           1);
        std::printf("%llu played, %.3f matches left\n", static_cast<unsigned long long>(f.played),
                    f.matchesLeft.mean);
        return 0;
    }
    const std::uint64_t careers = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2000;
    const std::uint64_t continuations = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 400;
    speed();
    // The careful player, and a player as a new career plays it untouched
    // ("as I play" learnt from no choices: no training, a bat when it breaks,
    // No to every offer), whose careers end in more ways.
    std::vector<OutlookStrategy> strategies;
    for (int a = 3; a < argc; ++a)
        if (const auto s = outlookStrategyByKey(argv[a])) strategies.push_back(*s);
    if (strategies.empty()) strategies = {OutlookStrategy::Careful, OutlookStrategy::AsIPlay};
    for (OutlookStrategy s : strategies) calibrate(s, careers, continuations);
}

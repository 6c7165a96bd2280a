// Is the outlook honest? Careers are played from BEGIN with a strategy,
// each stopped at a match day drawn at random from its length; from the
// career as it stood there the outlook predicts each ending, and the same
// career played on with its own draws (the same seed, no stop) says how it
// did end. Predictions are grouped in tenths: in each, the mean predicted
// chance beside how often that ending came. Then the speed: an outlook of
// 10,000 continuations from a mid-career state on one thread and on two,
// beside whole careers as --simulate plays them.
//
//   outlook_calibration [CAREERS [CONTINUATIONS]]   (default 2000 and 200)
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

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

void calibrate(OutlookStrategy strategy, std::uint64_t careers, std::uint64_t continuations)
{
    const std::unique_ptr<Policy> policy = outlookPolicy(strategy, KeptCareer{});
    CareerPlan full;
    full.policy = policy.get();
    CareerPlayer whole(full);
    std::array<std::array<Bin, 10>, kCareerEndCount> bins{};
    std::uint64_t state = 20261214, used = 0, endedBefore = 0;
    const auto start = Clock::now();
    for (std::uint64_t c = 0; c < careers; ++c) {
        const std::uint64_t seed = careerSeed(99, c);
        const CareerResult truth = whole.play(seed);
        const auto length = static_cast<std::uint64_t>(std::max(1.0, truth.matches));
        CareerPlan stopped = full;
        stopped.settings.capDays = static_cast<std::int64_t>(1 + draw(state) % length);
        CareerPlayer part(stopped);
        if (part.play(seed).end != CareerEnd::CapReached) {
            ++endedBefore;  // it ended before the day drawn: nothing left to predict
            continue;
        }
        OutlookRequest r{.start = {part.copy(), defaultBook()},
                         .strategy = strategy,
                         .continuations = continuations,
                         .seed = c};
        const OutlookFigures f = lookAhead(std::move(r), 2);
        ++used;
        for (std::size_t e = 0; e < kCareerEndCount; ++e) {
            const double p = f.ends[e].rate.share;
            Bin& b = bins[e][std::min<std::size_t>(9, static_cast<std::size_t>(p * 10))];
            ++b.n;
            b.predicted += p;
            if (static_cast<std::size_t>(truth.end) == e) ++b.happened;
        }
    }
    std::printf(
        "\n%s: %llu careers looked at (%llu had ended before the day drawn), "
        "%llu continuations each, %.1f s\n",
        outlookStrategyName(strategy), static_cast<unsigned long long>(used),
        static_cast<unsigned long long>(endedBefore),
        static_cast<unsigned long long>(continuations), seconds(start));
    std::printf("%-18s %-9s %8s %10s %10s %8s\n", "ending", "tenth", "careers", "predicted",
                "happened", "diff");
    for (std::size_t e = 0; e < kCareerEndCount; ++e)
        for (std::size_t t = 0; t < 10; ++t) {
            const Bin& b = bins[e][t];
            if (b.n == 0) continue;
            const double pred = b.predicted / double(b.n), seen = double(b.happened) / double(b.n);
            std::printf("%-18s %3zu-%3zu%%  %8llu %9.1f%% %9.1f%% %+7.1f\n",
                        careerEndName(static_cast<CareerEnd>(e)), t * 10, t * 10 + 10,
                        static_cast<unsigned long long>(b.n), 100 * pred, 100 * seen,
                        100 * (seen - pred));
        }
}

void speed()
{
    const std::unique_ptr<Policy> policy = outlookPolicy(OutlookStrategy::Careful, KeptCareer{});
    CareerPlan plan;
    plan.policy = policy.get();
    plan.settings.capDays = 20;  // mid-career: twenty match days in
    CareerPlayer p(plan);
    p.play(careerSeed(7, 3));
    const KeptCareer mid = p.copy();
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
    const std::uint64_t careers = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 2000;
    const std::uint64_t continuations = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 200;
    speed();
    for (OutlookStrategy s : {OutlookStrategy::Careful, OutlookStrategy::Reckless})
        calibrate(s, careers, continuations);
}

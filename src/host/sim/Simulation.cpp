#include "host/sim/Simulation.h"

// g++ 12 at -O3 warns wrongly about `"literal" + std::string` (-Wrestrict);
// the texts here are built that way for reading's sake.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <fstream>
#include <mutex>
#include <ostream>
#include <random>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "host/sim/Career.h"
#include "host/sim/Report.h"
#include "host/sim/Strategy.h"

namespace wt {
namespace {

std::optional<std::string> readWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

using Clock = std::chrono::steady_clock;

// Without a strategy of its own a career buys the cheapest bat when the old
// one breaks: a player who never did would sit out every day from the tenth
// on until the cap, which says nothing about the game. Every question is
// answered No.
constexpr const char* kDefaultStrategy = "if bat <= 0 type 100\nif bat <= 0 click Command2\n";

// A bar with the time left: careers still to play times the mean time a
// career has taken per job so far, with the standard error of that mean.
class Progress {
public:
    Progress(std::uint64_t total, unsigned jobs) : total_(total), jobs_(jobs) {}

    void show(std::uint64_t done, double sumSeconds, double sumSquares)
    {
        const double n = static_cast<double>(done);
        const double left = static_cast<double>(total_ - done);
        std::string eta = "estimating";
        if (done >= 2) {
            const double mean = sumSeconds / n;
            const double var = std::max(0.0, (sumSquares - n * mean * mean) / (n - 1));
            const double time = left * mean / jobs_;
            const double error = left * std::sqrt(var / n) / jobs_;
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.0f s left (± %.1f s)", time, error);
            eta = buf;
        }
        constexpr int kWidth = 30;
        const int filled =
            static_cast<int>(kWidth * (total_ ? n / static_cast<double>(total_) : 1));
        char line[160];
        std::snprintf(line, sizeof line, "\r[%s%s] %llu/%llu  %s   ",
                      std::string(static_cast<std::size_t>(filled), '#').c_str(),
                      std::string(static_cast<std::size_t>(kWidth - filled), '.').c_str(),
                      static_cast<unsigned long long>(done),
                      static_cast<unsigned long long>(total_), eta.c_str());
        std::fputs(line, stderr);
        std::fflush(stderr);
    }
    void clear() { std::fputs("\r\033[K", stderr); }

private:
    std::uint64_t total_;
    unsigned jobs_;
};

// Each job's share of the work and its running figures, on a line of its
// own so that jobs do not slow each other down.
struct alignas(64) JobState {
    std::atomic<std::uint64_t> done{0};
    std::atomic<double> seconds{0}, squares{0};
};

}  // namespace

int simulate(const SimulationOptions& o, std::ostream& out, std::ostream& err)
{
    SimulationSetup setup;
    setup.careers = o.careers;
    setup.seed =
        o.seed ? *o.seed : std::random_device{}() ^ (std::uint64_t{std::random_device{}()} << 32);
    setup.gapMs = o.gapMs;
    setup.capDays = o.capDays;
    setup.strategy = o.strategy;
    setup.scenario = o.scenario;
    setup.career = o.career;

    Strategy strategy;
    CareerPlan plan;
    plan.gapMs = o.gapMs;
    plan.capDays = o.capDays;
    try {
        if (o.strategy) {
            std::ifstream in(*o.strategy, std::ios::binary);
            if (!in) {
                err << "willowtide: cannot open strategy " << *o.strategy << '\n';
                return 2;
            }
            strategy = Strategy::read(in, *o.strategy);
        } else {
            std::istringstream in(kDefaultStrategy);
            strategy = Strategy::read(in, "the default strategy");
        }
        plan.strategy = &strategy;
    } catch (const StrategyError& e) {
        err << "willowtide: " << e.what << '\n';
        return 2;
    }
    if (o.scenario) {
        auto text = readWholeFile(*o.scenario);
        if (!text) {
            err << "willowtide: cannot read scenario " << *o.scenario << '\n';
            return 2;
        }
        plan.scenarioPath = *o.scenario;
        plan.scenarioText = std::move(*text);
    }

    // One career alone, to be written as a script.
    if (o.career) {
        if (*o.career >= o.careers) {
            err << "willowtide: --career " << *o.career << " is not one of the " << o.careers
                << " careers (0 to " << (o.careers ? o.careers - 1 : 0) << ")\n";
            return 2;
        }
        std::vector<std::string> script;
        std::vector<CareerResult> one(1);
        try {
            one[0] = playCareer(plan, careerSeed(setup.seed, *o.career),
                                o.scriptOut ? &script : nullptr);
        } catch (const StrategyError& e) {
            err << "willowtide: " << e.what << '\n';
            return 2;
        }
        if (o.scriptOut) {
            std::ofstream file(*o.scriptOut, std::ios::binary | std::ios::trunc);
            file << "# Career " << *o.career << " of willowtide --simulate " << o.careers
                 << " --seed " << setup.seed << ": it ended by " << careerEndName(one[0].end)
                 << ".\n";
            for (const std::string& line : script) file << line << '\n';
            if (!file.flush()) {
                err << "willowtide: cannot write " << *o.scriptOut << '\n';
                return 2;
            }
        }
        out << (o.json ? reportJson(setup, one) : reportText(setup, one));
        return 0;
    }

    unsigned jobs = o.jobs ? o.jobs : std::max(1u, std::thread::hardware_concurrency());
    if (jobs > o.careers) jobs = static_cast<unsigned>(std::max<std::uint64_t>(1, o.careers));
    std::vector<CareerResult> results(o.careers);
    std::vector<JobState> state(jobs);
    std::atomic<bool> failed{false};
    std::mutex errorLock;
    std::string error;

    // Job j plays careers j, j + jobs, j + 2 jobs ...: each career's slot
    // is its own, and its seed depends on its number alone.
    auto work = [&](unsigned j) {
        try {
            CareerPlayer player(plan);  // the job's own game
            for (std::uint64_t k = j; k < o.careers && !failed; k += jobs) {
                const auto start = Clock::now();
                results[k] = player.play(careerSeed(setup.seed, k));
                const double s = std::chrono::duration<double>(Clock::now() - start).count();
                state[j].seconds.store(state[j].seconds.load(std::memory_order_relaxed) + s,
                                       std::memory_order_relaxed);
                state[j].squares.store(state[j].squares.load(std::memory_order_relaxed) + s * s,
                                       std::memory_order_relaxed);
                state[j].done.fetch_add(1, std::memory_order_release);
            }
        } catch (const StrategyError& e) {
            std::lock_guard lock(errorLock);
            if (!failed.exchange(true)) error = e.what;
        }
    };
    // The jobs this thread plays: its own, and any whose thread could not be
    // started (a build without threads, such as WebAssembly under node).
    // The careers and their seeds stay the same, so the report does too.
    std::vector<unsigned> here{0};
    std::vector<std::thread> threads;
    for (unsigned j = 1; j < jobs; ++j) {
        try {
            threads.emplace_back(work, j);
        } catch (const std::system_error&) {
            here.push_back(j);
        }
    }

    const bool bar = o.progress && ::isatty(STDERR_FILENO);
    std::thread watcher;
    std::atomic<bool> finished{false};
    if (bar) {
        try {
            watcher = std::thread([&] {
                Progress p(o.careers, jobs);
                while (!finished) {
                    std::uint64_t done = 0;
                    double sum = 0, squares = 0;
                    for (const JobState& s : state) {
                        done += s.done.load(std::memory_order_acquire);
                        sum += s.seconds.load(std::memory_order_relaxed);
                        squares += s.squares.load(std::memory_order_relaxed);
                    }
                    p.show(done, sum, squares);
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                }
                p.clear();
            });
        } catch (const std::system_error&) {
            // No thread for the bar: the careers are played without it.
        }
    }
    for (unsigned j : here) work(j);
    for (std::thread& t : threads) t.join();
    finished = true;
    if (watcher.joinable()) watcher.join();

    if (failed) {
        err << "willowtide: " << error << '\n';
        return 2;
    }
    out << (o.json ? reportJson(setup, results) : reportText(setup, results));
    return 0;
}

}  // namespace wt

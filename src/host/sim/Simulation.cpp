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
#include <mutex>
#include <ostream>
#include <random>
#include <sstream>
#include <system_error>
#include <thread>
#include <vector>

#include "host/sim/Report.h"
#include "sim/Career.h"
#include "sim/Strategy.h"
#include "storage/RealFileSystem.h"
#include "storage/Scenario.h"
#include "storage/TextFile.h"

namespace wt {
namespace {

using Clock = std::chrono::steady_clock;

// Without a strategy of its own a career buys the cheapest bat when the old
// one breaks: a player who never did would sit out every day from the tenth
// on until the cap, which says nothing about the game. Every question is
// answered No.
constexpr const char* kDefaultStrategy = "if bat <= 0 type 100\nif bat <= 0 click Command2\n";

// A problem that ends the simulation: its one line, said on standard error.
struct Stop {
    std::string what;
};

// ---- Before anything is played -------------------------------------------

// A file the settings name, read whole; what is wrong with it stops the run.
std::string readInput(const char* what, const std::string& path)
{
    std::string error;
    std::optional<std::string> text = readTextFile(path, error);
    if (!text) throw Stop{std::string("cannot use the ") + what + " " + path + ": " + error};
    return std::move(*text);
}

Strategy readStrategy(const SimulationSettings& settings)
{
    try {
        if (!settings.strategy) {
            std::istringstream in(kDefaultStrategy);
            return Strategy::read(in, "the default strategy");
        }
        std::istringstream in(readInput("strategy", *settings.strategy));
        return Strategy::read(in, *settings.strategy);
    } catch (const StrategyError& e) {
        throw Stop{e.what};
    }
}

std::string readScenario(const SimulationSettings& settings)
{
    if (!settings.scenario) return {};
    std::string text = readInput("scenario", *settings.scenario);
    if (!isWholeScenario(text))
        throw Stop{"cannot use the scenario " + *settings.scenario +
                   ": it is not a whole scenario, it ends before its last item"};
    return text;
}

// ---- One career alone ------------------------------------------------------

// The career as a script, replacing the file whole, as every file of the
// game is written: a full disk leaves the old file as it was.
void writeScript(const SimulationSettings& settings, std::uint64_t seed, CareerEnd end,
                 const std::vector<std::string>& script, FileSystem& files)
{
    std::string text = "# Career " + std::to_string(*settings.career) +
                       " of willowtide --simulate " + std::to_string(settings.careers) +
                       " --seed " + std::to_string(seed) + ": it ended by " + careerEndName(end) +
                       ".\n";
    for (const std::string& line : script) text += line + "\n";
    std::string error;
    if (!files.writeAtomically(*settings.scriptOut, text, error))
        throw Stop{"cannot write the script " + *settings.scriptOut + ": " + error};
}

Tally playAlone(const CareerPlan& plan, std::uint64_t seed, FileSystem* files)
{
    const SimulationSettings& settings = plan.settings;
    std::vector<std::string> script;
    const CareerResult result = playCareer(plan, careerSeed(seed, *settings.career),
                                           settings.scriptOut ? &script : nullptr);
    if (settings.scriptOut) {
        RealFileSystem disk;
        writeScript(settings, seed, result.end, script, files ? *files : disk);
    }
    Tally tally;
    tally.add(result);
    return tally;
}

// ---- Many careers at once --------------------------------------------------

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

// The jobs' careers and what they have found, shared: the tally, which
// takes the careers in any order and stays as small as the figures let it,
// whatever their number.
struct Shared {
    Shared(const CareerPlan& p, std::uint64_t s, unsigned n) : plan(p), seed(s), jobs(n), state(n)
    {
    }
    const CareerPlan& plan;
    const std::uint64_t seed;
    const unsigned jobs;
    std::vector<JobState> state;
    std::atomic<bool> failed{false};
    std::mutex lock;  // over what follows
    Tally tally;
    std::string error;
};

// Job j plays careers j, j + jobs, j + 2 jobs ...: each career's seed
// depends on its number alone. Its results go into the shared tally a
// batch at a time, so the jobs seldom wait for each other.
void playJob(Shared& shared, unsigned j)
{
    constexpr std::size_t kBatch = 64;
    const std::uint64_t careers = shared.plan.settings.careers;
    std::vector<CareerResult> batch;
    batch.reserve(kBatch);
    auto hand = [&] {
        std::lock_guard hold(shared.lock);
        for (const CareerResult& r : batch) shared.tally.add(r);
        batch.clear();
    };
    JobState& state = shared.state[j];
    try {
        CareerPlayer player(shared.plan);  // the job's own game
        for (std::uint64_t k = j; k < careers && !shared.failed; k += shared.jobs) {
            const auto start = Clock::now();
            batch.push_back(player.play(careerSeed(shared.seed, k)));
            if (batch.size() == kBatch) hand();
            const double s = std::chrono::duration<double>(Clock::now() - start).count();
            state.seconds.store(state.seconds.load(std::memory_order_relaxed) + s,
                                std::memory_order_relaxed);
            state.squares.store(state.squares.load(std::memory_order_relaxed) + s * s,
                                std::memory_order_relaxed);
            state.done.fetch_add(1, std::memory_order_release);
        }
        hand();
    } catch (const StrategyError& e) {
        std::lock_guard hold(shared.lock);
        if (!shared.failed.exchange(true)) shared.error = e.what;
    }
}

// On a terminal, the progress bar in a thread of its own until `finished`.
std::thread watch(Shared& shared, const std::atomic<bool>& finished)
{
    try {
        return std::thread([&shared, &finished] {
            Progress p(shared.plan.settings.careers, shared.jobs);
            while (!finished) {
                std::uint64_t done = 0;
                double sum = 0, squares = 0;
                for (const JobState& s : shared.state) {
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
        return {};  // no thread for the bar: the careers are played without it
    }
}

Tally playAll(const CareerPlan& plan, std::uint64_t seed)
{
    const SimulationSettings& settings = plan.settings;
    unsigned jobs =
        settings.jobs ? settings.jobs : std::max(1u, std::thread::hardware_concurrency());
    if (jobs > settings.careers) jobs = static_cast<unsigned>(settings.careers);
    Shared shared(plan, seed, jobs);

    // The jobs this thread plays: its own, and any whose thread could not be
    // started (a build without threads, such as WebAssembly under node).
    // The careers and their seeds stay the same, so the report does too.
    std::vector<unsigned> here{0};
    std::vector<std::thread> threads;
    for (unsigned j = 1; j < jobs; ++j) {
        try {
            threads.emplace_back(playJob, std::ref(shared), j);
        } catch (const std::system_error&) {
            here.push_back(j);
        }
    }
    std::atomic<bool> finished{false};
    std::thread watcher;
    if (settings.progress && ::isatty(STDERR_FILENO)) watcher = watch(shared, finished);
    for (unsigned j : here) playJob(shared, j);
    for (std::thread& t : threads) t.join();
    finished = true;
    if (watcher.joinable()) watcher.join();

    if (shared.failed) throw Stop{shared.error};
    return std::move(shared.tally);
}

}  // namespace

int simulate(const SimulationSettings& settings, std::optional<std::uint64_t> seed,
             std::ostream& out, std::ostream& err, FileSystem* files)
{
    try {
        // The command line allows no other; a caller of its own is held to
        // the same.
        if (settings.careers == 0 || (settings.career && *settings.career >= settings.careers))
            throw Stop{"--career must name one of the --simulate careers, and there must be one"};
        CareerPlan plan;
        plan.settings = settings;
        const Strategy strategy = readStrategy(settings);
        plan.strategy = &strategy;
        plan.scenarioText = readScenario(settings);
        checkPlan(plan);
        const std::uint64_t careersSeed =
            seed ? *seed : std::random_device{}() ^ (std::uint64_t{std::random_device{}()} << 32);

        const Tally tally =
            settings.career ? playAlone(plan, careersSeed, files) : playAll(plan, careersSeed);
        out << (settings.json ? reportJson(settings, careersSeed, tally)
                              : reportText(settings, careersSeed, tally));
        return 0;
    } catch (const StrategyError& e) {
        err << "willowtide: " << e.what << '\n';
    } catch (const Stop& e) {
        err << "willowtide: " << e.what << '\n';
    }
    return 2;
}

}  // namespace wt

// Whole careers, as the simulator plays them: each from BEGIN with a fresh
// player (runs, wealth and stages start again with every career), the
// default strategy (a bat when the old one breaks, No to every question) and
// three virtual seconds between presses, every timer ticking through them.
// The items are match days (presses of NEXT MATCH), so the figure is match
// days a second on one core, the gaps and the careers' set-up included;
// beside it the presses alone (press_ns, presses_per_s), timed one by one.
//
// Beside it, a scripted career played inside the process: the long career
// of tests/scripts (two hundred match days, the record book opened on the
// way), from reading the script to its last line, with the CPU it took in
// the program (user_ms) and in the kernel (sys_ms) a career.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "host/script/ScriptHost.h"
#include "sim/Career.h"
#include "sim/Strategy.h"

#ifndef WT_LONG_CAREER
#error "WT_LONG_CAREER comes from the build: the long career's script"
#endif

namespace {

void BM_RealisticCareers(benchmark::State& state)
{
    std::istringstream text("if bat <= 0 type 100\nif bat <= 0 click Command2\n");
    const wt::Strategy strategy = wt::Strategy::read(text, "default");
    wt::CareerPlan plan;
    plan.strategy = &strategy;
    std::int64_t pressNanos = 0;
    plan.pressNanos = &pressNanos;
    wt::CareerPlayer player(plan);  // one game for every career, as a job plays them
    std::uint64_t career = 0;
    double days = 0;
    for (auto _ : state) {
        const wt::CareerResult r = player.play(wt::careerSeed(1, career++));
        days += r.matches;  // played days; presses with a broken bat are few
    }
    state.counters["match_days"] = benchmark::Counter(days, benchmark::Counter::kIsRate);
    state.counters["days_per_career"] = days / static_cast<double>(career);
    // The presses alone: a match day as the player meets it, without the
    // three seconds of timers after it or the career's set-up.
    state.counters["press_ns"] = static_cast<double>(pressNanos) / days;
    state.counters["presses_per_s"] = days / (static_cast<double>(pressNanos) * 1e-9);
}
BENCHMARK(BM_RealisticCareers)->Unit(benchmark::kMicrosecond);

// Where the career's output goes: counted and let go, as it leaves the
// process by stdout in a real run. Kept in memory instead, its hundred
// kilobytes would be grown, copied and given back to the system on every run.
class Sink : public std::streambuf {
public:
    std::size_t bytes = 0;

protected:
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof())) ++bytes;
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char*, std::streamsize n) override
    {
        bytes += static_cast<std::size_t>(n);
        return n;
    }
};

void BM_ScriptedLongCareer(benchmark::State& state)
{
    std::ifstream in(WT_LONG_CAREER, std::ios::binary);
    std::stringstream script;
    script << in.rdbuf();
    char folder[] = "/tmp/wt-bench-XXXXXX";
    if (!::mkdtemp(folder)) {
        state.SkipWithError("no scratch folder");
        return;
    }
    ::setenv("XDG_DATA_HOME", folder, 1);
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    for (auto _ : state) {
        std::remove((std::string(folder) + "/willowtide/wlt.wlt").c_str());
        Sink sink;
        std::ostream out(&sink);
        std::ostringstream err;
        wt::ScriptHost host(out, err);
        std::istringstream lines(script.str());
        benchmark::DoNotOptimize(host.run(lines));
        benchmark::DoNotOptimize(sink.bytes);
    }
    // The CPU split: the game's own work, and the kernel's (the record book
    // the career opens is looked at on disk and written with fsync).
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3;
    };
    const double runs = static_cast<double>(state.iterations());
    state.counters["user_ms"] = (ms(after.ru_utime) - ms(before.ru_utime)) / runs;
    state.counters["sys_ms"] = (ms(after.ru_stime) - ms(before.ru_stime)) / runs;
}
BENCHMARK(BM_ScriptedLongCareer)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

// What an idle record book costs: how often its periodic write touches the
// disk, and how much of a core the 5 ms wake-ups take.
//
//   record_book_idle core [SECONDS]      the game alone, its write ticked every 5 ms
//                                        as the scripted host's clock ticks it
//   record_book_idle desktop [SECONDS]   the desktop host's own timer (offscreen),
//                                        where the write sleeps until something changes
//   record_book_idle baseline [SECONDS]  the desktop host without the record book
//   record_book_idle literal [SECONDS]   for comparison: the file rewritten at
//                                        every tick whether or not it changed
//
// Each run uses a fresh XDG_DATA_HOME under /tmp, creates the record book
// screen the way the first RECORDS on a new machine does (the set-up finds no
// file, the screen exists and is not shown), then sits idle and reports the
// writes after the first one and the CPU time per second of wall time.
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "career/StartPanel.h"
#include "game/Game.h"
#include "host/desktop/DesktopHost.h"
#include "records/RecordsScreen.h"
#include "sheet/Errors.h"
#include "storage/RealFileSystem.h"

namespace {

using namespace wt;

// The real disk, counting what passes through it.
class CountingDisk : public RealFileSystem {
public:
    long reads = 0, writes = 0;
    std::optional<std::string> readAtMost(const std::string& path, std::size_t limit,
                                          std::string& error) override
    {
        ++reads;
        return RealFileSystem::readAtMost(path, limit, error);
    }
    bool writeAtomically(const std::string& path, const std::string& contents,
                         std::string& error) override
    {
        ++writes;
        return RealFileSystem::writeAtomically(path, contents, error);
    }
};

struct Quiet : Host {
    void message(const std::string& t, const std::string&, Icon) override
    {
        std::fprintf(stderr, "unexpected box: %s\n", t.c_str());
    }
    bool question(const std::string&, const std::string&, wt::Default) override { return false; }
    std::optional<std::string> input(const std::string&, const std::string&) override { return {}; }
    std::optional<std::string> chooseFile(FileMode, const std::string&, const std::string&) override
    {
        return {};
    }
    void beep() override {}
    void runModal(FormId) override {}
};

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double wallSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

void createBook(Game& game)
{
    try {
        game.showModal(FormId::RecordBook);  // no file yet: the set-up stops, the screen exists
    } catch (const GameError&) {
    }
}

void report(const char* mode, double seconds, double cpu, const CountingDisk& disk,
            long firstWrites)
{
    std::printf(
        "%s: %.1f s idle, writes after the first: %ld (%.2f per second), reads: %ld, "
        "CPU: %.3f s = %.2f %% of a core\n",
        mode, seconds, disk.writes - firstWrites,
        static_cast<double>(disk.writes - firstWrites) / seconds, disk.reads, cpu,
        100.0 * cpu / seconds);
}

int core(double seconds, CountingDisk& disk, bool literal)
{
    Quiet host;
    App app(host, {.files = &disk});
    Game& game = app.game();
    createBook(game);
    const double start = wallSeconds();
    auto elapsedMs = [&] { return static_cast<std::int64_t>((wallSeconds() - start) * 1000); };
    game.runDue(elapsedMs());
    game.advanceTo(game.now() + 5);  // the first write
    const long first = disk.writes;
    const double cpu0 = cpuSeconds(), wall0 = wallSeconds();
    timespec next{};
    clock_gettime(CLOCK_MONOTONIC, &next);
    while (wallSeconds() - wall0 < seconds) {
        next.tv_nsec += 5'000'000;
        if (next.tv_nsec >= 1'000'000'000) {
            next.tv_nsec -= 1'000'000'000;
            ++next.tv_sec;
        }
        clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr);
        game.runDue(elapsedMs() + 5);
        game.tick(TimerId::RecordBookWrite);  // every tick, changed or not
        if (literal) {
            std::string error;
            disk.writeAtomically(app.records().bookPath(), bookLine(app.records().book()), error);
        }
    }
    report(literal ? "literal" : "core", wallSeconds() - wall0, cpuSeconds() - cpu0, disk, first);
    return 0;
}

int desktop(int argc, char** argv, double seconds, bool withBook, CountingDisk& disk)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    DesktopHost host({.files = &disk});
    if (withBook) createBook(host.game());
    long first = 0;
    double cpu0 = 0, wall0 = 0;
    // One second to settle (the first write, the main screen's first ticks),
    // then the measured idle stretch.
    QTimer::singleShot(1000, [&] {
        first = disk.writes;
        cpu0 = cpuSeconds();
        wall0 = wallSeconds();
    });
    QTimer::singleShot(static_cast<int>(1000 + seconds * 1000), [&] {
        report(withBook ? "desktop" : "desktop without the record book", wallSeconds() - wall0,
               cpuSeconds() - cpu0, disk, first);
        QApplication::exit(0);
    });
    // BEGIN: the main screen shown modally, as a person would have it.
    QTimer::singleShot(0, [&] { host.click(wt::StartPanel::kBegin); });
    return app.exec();
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "core";
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("record_book_idle." + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    CountingDisk disk;
    int rc = 2;
    if (mode == "core" || mode == "literal") rc = core(seconds, disk, mode == "literal");
    else if (mode == "desktop") rc = desktop(argc, argv, seconds, true, disk);
    else if (mode == "baseline") rc = desktop(argc, argv, seconds, false, disk);
    else std::fprintf(stderr, "usage: record_book_idle core|desktop|baseline|literal [SECONDS]\n");
    std::filesystem::remove_all(data);
    return rc;
}

// willowtide: the scripted player (--script FILE), the simulator (--simulate
// N), or, without either, the game's window. This program holds no Qt: the
// headless paths start without loading a single library of it, and the
// window is the desktop program's (willowtide-desktop, installed beside
// this one), which it hands over to with the same command line; a build
// without Qt has no window and says so. The command line is read whole
// first: a word it does not understand stops the program before it looks
// for a display.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "host/options/Options.h"
#include "host/script/ReplayFile.h"
#include "host/script/ScriptHost.h"
#include "host/sim/Simulation.h"
#include "keep/CareerKeeper.h"

namespace {

int playScript(const std::string& script, std::optional<std::uint64_t> seed)
{
    // The scripted player keeps its career where the program does, so a
    // script can play, quit and continue (tests point XDG_DATA_HOME away).
    return wt::playScriptFile(script, seed, std::cout, std::cerr,
                              {.keptCareer = wt::keptCareerPath()});
}

#ifdef WT_DESKTOP_FROM_BINDIR
bool haveDisplay()
{
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

// The desktop program, started in this process's place: beside this one in
// the build folder, in the game's private folder once installed.
int openWindow(char** argv)
{
    std::string self(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    self.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    const std::string folder = self.substr(0, self.rfind('/') + 1);
    const std::string places[] = {folder + "willowtide-desktop",
                                  folder + WT_DESKTOP_FROM_BINDIR "/willowtide-desktop"};
    for (const std::string& desktop : places)
        if (::access(desktop.c_str(), X_OK) == 0) ::execv(desktop.c_str(), argv);
    std::cerr << "willowtide: cannot start the game's window (" << places[1]
              << "): " << std::strerror(errno) << '\n';
    return 1;
}
#endif

}  // namespace

int main(int argc, char** argv)
{
    const std::optional<wt::Settings> read = wt::settingsOrUsage(argc, argv, std::cerr);
    if (!read) return 2;
    const wt::Settings& settings = *read;
    if (settings.help) {
        std::cout << wt::help();
        return 0;
    }
    if (settings.version) {
        std::cout << wt::versionText();
        return 0;
    }
    if (settings.script) return playScript(*settings.script, settings.seed);
    if (settings.replay) return wt::replayCareerFile(*settings.replay, std::cout, std::cerr);
    if (settings.simulate)
        return wt::simulate(settings.simulation, settings.seed, std::cout, std::cerr);

#ifndef WT_DESKTOP_FROM_BINDIR
    // A build without Qt (-DWT_DESKTOP=OFF) has the headless paths only.
    std::cerr << "willowtide: this build has no window (it was built without Qt); "
                 "play with --script FILE or --simulate N\n";
    return 1;
#else
    if (!haveDisplay()) {
        std::cerr << "willowtide: no display found; run it under Xvfb "
                     "(xvfb-run -a willowtide) or headless with --script FILE\n";
        return 1;
    }
    return openWindow(argv);
#endif
}

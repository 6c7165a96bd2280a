// willowtide: the desktop program, or with --script FILE the scripted player.
// The command line is read whole first: a word it does not understand stops
// the program before it looks for a display or starts Qt.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <span>

#include "host/desktop/Desktop.h"
#include "host/options/Options.h"
#include "host/script/ScriptHost.h"
#include "keep/CareerKeeper.h"

namespace {

bool haveDisplay()
{
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

int playScript(const std::string& script, std::optional<std::uint64_t> seed)
{
    // The scripted player keeps its career where the program does, so a
    // script can play, quit and continue (tests point XDG_DATA_HOME away).
    wt::ScriptHost host(std::cout, std::cerr, {.keptCareer = wt::keptCareerPath()});
    if (script == "-") return host.run(std::cin, seed);
    std::ifstream in(script, std::ios::binary);
    if (!in) {
        std::cerr << "willowtide: cannot open script " << script << '\n';
        return 2;
    }
    return host.run(in, seed);
}

}  // namespace

int main(int argc, char** argv)
{
    const wt::CommandLine line =
        wt::readCommandLine(std::span<const char* const>(argv, argc).subspan(argc > 0 ? 1 : 0));
    if (!line.error.empty()) {
        std::cerr << "willowtide: " << line.error << '\n' << wt::usage();
        return 2;
    }
    const wt::Settings& settings = line.settings;
    if (settings.help) {
        std::cout << wt::help();
        return 0;
    }
    if (settings.version) {
        std::cout << wt::versionText();
        return 0;
    }
    if (settings.script) return playScript(*settings.script, settings.seed);

    if (!haveDisplay()) {
        std::cerr << "willowtide: no display found; run it under Xvfb "
                     "(xvfb-run -a willowtide) or headless with --script FILE\n";
        return 1;
    }
    return wt::runDesktop(argc > 0 ? argv[0] : nullptr, settings.seed);
}

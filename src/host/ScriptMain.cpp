// willowtide-script: the scripted player alone, without the desktop program.
// The WebAssembly build runs it under node (node willowtide-script.js
// --script FILE): the same command line, the same game, the same output.
#include <sys/stat.h>

#include <iostream>
#include <optional>

#include "host/options/Options.h"
#include "host/script/ReplayFile.h"
#include "host/script/ScriptHost.h"
#include "keep/CareerKeeper.h"

int main(int argc, char** argv)
{
    // Only what this program runs: scripts (no window, no simulation).
    constexpr auto kThis = wt::Program::ScriptsOnly;
    const std::optional<wt::Settings> read = wt::settingsOrUsage(argc, argv, std::cerr, kThis);
    if (!read) return 2;
    const wt::Settings& settings = *read;
    if (settings.help) {
        std::cout << wt::help(kThis);
        return 0;
    }
    if (settings.version) {
        std::cout << wt::versionText();
        return 0;
    }
    if (settings.replay) return wt::replayCareerFile(*settings.replay, std::cout, std::cerr);
    if (!settings.script) {
        std::cerr << "willowtide: this program plays scripts only (--script FILE)\n"
                  << wt::usage(kThis);
        return 2;
    }
    // WebAssembly's C library starts with every permission masked, which
    // would leave a saved player readable by no one: the usual mask.
    ::umask(022);

    // The career is kept where the desktop's scripted player keeps it, so a
    // script can play, quit and continue here too.
    return wt::playScriptFile(*settings.script, settings.seed, std::cout, std::cerr,
                              {.keptCareer = wt::keptCareerPath()});
}

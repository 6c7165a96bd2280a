// willowtide: the desktop program, or with --script FILE the scripted player.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "host/desktop/Desktop.h"
#include "host/script/ScriptHost.h"
#include "keep/CareerKeeper.h"

namespace {

int usage()
{
    std::cerr << "usage: willowtide [--seed N] [--script FILE|-]\n";
    return 2;
}

bool haveDisplay()
{
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv)
{
    std::optional<std::string> script;
    std::optional<std::uint64_t> seed;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--script") && i + 1 < argc) {
            script = argv[++i];
        } else if (!std::strcmp(argv[i], "--seed") && i + 1 < argc) {
            try {
                seed = std::stoull(argv[++i]);
            } catch (const std::exception&) {
                return usage();
            }
        } else if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            usage();
            return 0;
        } else if (!script) {
            // Qt's own options (-platform, -style ...) go to the desktop program.
            continue;
        }
    }

    if (script) {
        // The scripted player keeps its career where the program does, so a
        // script can play, quit and continue (tests point XDG_DATA_HOME away).
        wt::ScriptHost host(std::cout, std::cerr, {.keptCareer = wt::keptCareerPath()});
        if (*script == "-") return host.run(std::cin, seed);
        std::ifstream in(*script, std::ios::binary);
        if (!in) {
            std::cerr << "willowtide: cannot open script " << *script << '\n';
            return 2;
        }
        return host.run(in, seed);
    }

    if (!haveDisplay()) {
        std::cerr << "willowtide: no display found; run it under Xvfb "
                     "(xvfb-run -a willowtide) or headless with --script FILE\n";
        return 1;
    }
    return wt::runDesktop(argc, argv, seed);
}

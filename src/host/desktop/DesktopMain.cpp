// willowtide-desktop: the game's window. willowtide starts it, with its own
// command line, when neither --script nor --simulate is given; the headless
// paths live there, where no Qt is loaded.
#include <iostream>
#include <span>

#include "host/desktop/Desktop.h"
#include "host/options/Options.h"

int main(int argc, char** argv)
{
    const wt::CommandLine line =
        wt::readCommandLine(std::span<const char* const>(argv, argc).subspan(argc > 0 ? 1 : 0));
    if (!line.error.empty()) {
        std::cerr << "willowtide: " << line.error << '\n' << wt::usage();
        return 2;
    }
    if (line.settings.script || line.settings.simulate || line.settings.help ||
        line.settings.version) {
        std::cerr << "willowtide-desktop: the window alone; willowtide plays scripts, "
                     "simulates and answers --help and --version\n";
        return 2;
    }
    return wt::runDesktop(argc > 0 ? argv[0] : nullptr, line.settings.seed);
}

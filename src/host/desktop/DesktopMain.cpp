// willowtide-desktop: the game's window. willowtide starts it, with its own
// command line, when neither --script nor --simulate is given; the headless
// paths live there, where no Qt is loaded.
#include <iostream>
#include <optional>

#include "host/desktop/Desktop.h"
#include "host/options/Options.h"

int main(int argc, char** argv)
{
    const std::optional<wt::Settings> settings = wt::settingsOrUsage(argc, argv, std::cerr);
    if (!settings) return 2;
    if (settings->script || settings->simulate || settings->help || settings->version) {
        std::cerr << "willowtide-desktop: the window alone; willowtide plays scripts, "
                     "simulates and answers --help and --version\n";
        return 2;
    }
    return wt::runDesktop(argc > 0 ? argv[0] : nullptr, settings->seed);
}

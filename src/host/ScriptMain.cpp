// willowtide-script: the scripted player alone, without the desktop program.
// The WebAssembly build runs it under node (node willowtide-script.js
// --script FILE): the same game, the same script, the same output.
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "host/script/ScriptHost.h"

namespace {

int usage()
{
    std::cerr << "usage: willowtide-script [--seed N] --script FILE|-\n";
    return 2;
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
        } else {
            return usage();
        }
    }
    if (!script) return usage();
    // WebAssembly's C library starts with every permission masked, which
    // would leave a saved player readable by no one: the usual mask.
    ::umask(022);

    wt::ScriptHost host(std::cout, std::cerr);
    if (*script == "-") return host.run(std::cin, seed);
    std::ifstream in(*script, std::ios::binary);
    if (!in) {
        std::cerr << "willowtide-script: cannot open script " << *script << '\n';
        return 2;
    }
    return host.run(in, seed);
}

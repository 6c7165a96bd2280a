// A kept career (career.json) of any text: reading it never crashes, a file
// it refuses says why, and one it takes is written back by the game to the
// same career. Taken up by the keeper as the program takes it up, it plays
// a match day and is kept again, or is moved aside whole.
#include "FuzzKeep.h"

namespace {

using wt::fuzz::require;

const wt::Game& names()
{
    static wt::fuzz::FuzzGame g;
    return g.t.game;
}

void readBack(std::string_view text)
{
    std::string why;
    const auto kept = wt::readKept(text, names(), why);
    if (!kept) {
        require(!why.empty(), "a kept career refused without a reason");
        return;
    }
    const auto again = wt::readKept(wt::keptText(*kept), names(), why);
    require(again.has_value(), "a kept career written by the game is refused: " + why);
    require(*again == *kept, "a kept career written by the game reads back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace wt;
    const std::string_view text = fuzz::bytes(data, size);
    readBack(text);
    const std::string sealed = fuzz::resealedKept(text);
    if (sealed != text) readBack(sealed);
    fuzz::keepAndContinue({{fuzz::kKeptPath, sealed}});
    return 0;
}

// SCENARIO of any file: the game never crashes on it, nor while the goal
// check and the standing rules then run on what it loaded.
#include "FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace wt;
    fuzz::FuzzGame g;
    g.disk.files["/in.SCR"] = std::string(fuzz::bytes(data, size));
    g.t.host.files = {"/in.SCR"};
    g.t.game.click("Form1.Command9");           // SCENARIO
    g.t.game.advanceTo(g.t.game.now() + 1100);  // every rule of the main screen ticks
    return 0;
}

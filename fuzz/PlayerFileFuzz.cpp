// OPEN of any file: the game never crashes on it, and a file it accepts
// saves and opens again cleanly, with the same player.
#include "FuzzGame.h"
#include "sheet/PlayerSheet.h"

namespace {

using wt::fuzz::require;

bool opened(const wt::test::RecordingHost& host, const std::string& path)
{
    const auto messages = host.messages();
    return !messages.empty() && messages.back() == path + " loading...";
}

// What SAVE writes of a field: a double quote cannot stand in an item.
std::string saved(std::string text)
{
    for (char& c : text)
        if (c == '"') c = '\'';
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace wt;
    fuzz::FuzzGame g;
    g.disk.files["/in.wlt"] = std::string(fuzz::bytes(data, size));
    g.t.host.files = {"/in.wlt"};
    g.t.game.click("Form1.Command7");  // OPEN
    if (!opened(g.t.host, "/in.wlt")) return 0;

    const char* const kept[] = {"namess", "age",   "matches", "money",    "runs", "skill",
                                "value",  "Text1", "well",    "myskilll", "bkr",  "ondrugs"};
    std::vector<std::string> first;
    for (const char* name : kept) first.push_back(saved(g.t.sheet().find(name)->text()));
    g.t.host.files = {"/out.wlt"};
    g.t.game.click("Form1.Command6");  // SAVE
    require(g.disk.files.count("/out.wlt"), "an accepted player did not save");
    g.t.host.files = {"/out.wlt"};
    g.t.game.click("Form1.Command7");
    require(opened(g.t.host, "/out.wlt"), "a saved player does not open again");
    for (std::size_t i = 0; i < std::size(kept); ++i)
        require(g.t.sheet().find(kept[i])->text() == first[i],
                std::string("the field ") + kept[i] + " changed between save and open");
    return 0;
}

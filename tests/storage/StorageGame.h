#pragma once
// A game over an in-memory disk that keeps the sheet as each message box
// showed it.
#include <functional>
#include <map>
#include <string>

#include "sheet/PlayerSheet.h"
#include "support/MemoryDisk.h"
#include "support/TestGame.h"

namespace wt::test {

// Every field of the sheet by name, and the History list.
using Snapshot = std::map<std::string, std::string>;
inline Snapshot snapshot(const PlayerSheet& s)
{
    Snapshot out;
    for (const PlayerSheet::Entry& e : PlayerSheet::fields()) out[e.name] = (s.*e.member).text();
    std::string history;
    for (const std::string& line : s.history()) history += line + "\n";
    out["History"] = history;
    return out;
}

// BEGIN has run, the main screen is shown, the log is empty. With
// memoryDisk false the game works on the real disk.
struct StorageGame {
    MemoryDisk disk;
    TestGame t;
    RecordingHost& host = t.host;
    Game& game = t.game;
    std::vector<Snapshot> sheetAtMessage;  // the sheet as each message box showed
    std::function<void(Game&)> onMessage;  // runs while a message box is open

    explicit StorageGame(bool memoryDisk = true)
        : t(Services{.files = memoryDisk ? &disk : nullptr})
    {
        host.whileMessage = [this](Game& g) {
            sheetAtMessage.push_back(snapshot(g.sheet()));
            if (onMessage) onMessage(g);
        };
        game.click("UserControl1.Command4");
        host.clear();
    }
    PlayerSheet& sheet() { return game.sheet(); }
    void set(const char* field, std::string text) { *sheet().find(field) = std::move(text); }
    std::string get(const char* field) const { return game.sheet().find(field)->text(); }
    // Only the message boxes, as (text, icon).
    std::vector<Box> messages() const
    {
        std::vector<Box> out;
        for (const Box& b : host.log)
            if (b.kind == "message") out.push_back(b);
        return out;
    }
};

}  // namespace wt::test

#pragma once
// A game over an in-memory disk, with a host that can look at the sheet at
// the moment a box shows and act while a file dialog is open.
#include <functional>
#include <map>
#include <string>

#include "sheet/PlayerSheet.h"
#include "support/MemoryDisk.h"
#include "support/RecordingHost.h"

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

struct SnoopingHost : RecordingHost {
    std::vector<Snapshot> sheetAtMessage;  // the sheet as each message box showed
    std::function<void(Game&)> onMessage;  // runs while a message box is open
    std::function<void(Game&)> onDialog;   // runs while a file dialog is open

    void message(const std::string& text, const std::string& title, Icon icon) override
    {
        sheetAtMessage.push_back(snapshot(game->sheet()));
        RecordingHost::message(text, title, icon);
        if (onMessage) onMessage(*game);
    }
    std::optional<std::string> chooseFile(FileMode mode, const std::string& title,
                                          const std::string& pattern) override
    {
        if (onDialog) onDialog(*game);
        return RecordingHost::chooseFile(mode, title, pattern);
    }
};

// BEGIN has run, the main screen is shown, the log is empty.
struct StorageGame {
    SnoopingHost host;
    Game game{host};
    MemoryDisk disk;

    explicit StorageGame(bool memoryDisk = true)
    {
        host.game = &game;
        game.chance().seed(1);
        if (memoryDisk) game.setFileSystem(&disk);
        game.click("UserControl1.Command4");
        host.clear();
    }
    ~StorageGame() { game.setFileSystem(nullptr); }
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

#pragma once
// The disk as the game's handlers and rules see it, with the journal in
// between: live, every answer the disk gives (what a file held, whether a
// write went through and why not) is journaled; while the journal is played
// again, the answers come from it and the disk is not touched, so a career
// plays again the same on another machine, and a replayed SAVE writes
// nothing. A file's stamp, looked at every few milliseconds while the
// record book is open, is journaled only when it changed. The journal names
// what was asked ("read"), not the path: the data folder of a replay on
// another machine is elsewhere, and the answers still come in turn.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "game/FileSystem.h"

namespace wt {

class Game;

class JournalFiles : public FileSystem {
public:
    JournalFiles(Game& game, FileSystem& disk) : game_(game), disk_(disk) {}

    bool missing(const std::string& path) override;
    std::optional<Stamp> stamp(const std::string& path) override;
    bool writeAtomically(const std::string& path, const std::string& contents,
                         std::string& error) override;
    bool exists(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to, std::string& error) override;
    void removeLeftovers(const std::string& path) override;
    bool makeFolders(const std::string& path, std::string& error) override;

protected:
    std::optional<std::string> readAtMost(const std::string& path, std::size_t limit,
                                          std::string& error) override;

private:
    // The disk's answer, journaled, or the journal's.
    std::string answer(const std::string& what, const std::function<std::string()>& ask);
    bool passThrough() const;

    Game& game_;
    FileSystem& disk_;
    // The last stamp journaled of each path since the journal last started
    // afresh (epoch_): an unchanged one is not journaled again.
    std::map<std::string, std::optional<Stamp>> stamps_;
    std::uint64_t epoch_ = ~std::uint64_t{0};
};

}  // namespace wt

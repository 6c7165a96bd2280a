#pragma once
// A disk in memory, after leveldb's in-memory environment: files are texts
// kept by path, a write replaces a whole file at once, and nothing reaches
// the real disk. The simulator plays every career on one, so a simulation
// never touches the player's files; the tests use one that can also be made
// to fail (tests/support/MemoryDisk.h).
#include <map>
#include <string>

#include "game/FileSystem.h"

namespace wt {

class MemoryFileSystem : public FileSystem {
public:
    // What the disk holds, path by path: a file is put there, changed or
    // taken away by changing this.
    std::map<std::string, std::string> files;

    bool missing(const std::string& path) override;
    bool writeAtomically(const std::string& path, const std::string& contents,
                         std::string& error) override;
    bool exists(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to, std::string& error) override;

protected:
    std::optional<std::string> readAtMost(const std::string& path, std::size_t limit,
                                          std::string& error) override;
};

}  // namespace wt

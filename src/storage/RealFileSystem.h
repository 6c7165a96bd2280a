#pragma once
// The real disk: ordinary files read without waiting, writes that replace a
// file atomically (through a link, as editors do), per-user folders made
// private, and the leftovers of writes cut short tidied away.
#include "game/FileSystem.h"

namespace wt {

class RealFileSystem : public FileSystem {
public:
    // What a write in progress is called beside the file it will replace:
    // NAME.willowtide-unfinished-XXXXXX, so a person who finds one left by a
    // killed program can tell what it is.
    static constexpr const char* kUnfinished = ".willowtide-unfinished-";

    bool missing(const std::string& path) override;
    std::optional<Stamp> stamp(const std::string& path) override;
    bool writeAtomically(const std::string& path, const std::string& contents,
                         std::string& error) override;
    bool exists(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to, std::string& error) override;
    // Unfinished writes of `path` at least a minute old (a write takes
    // milliseconds; a younger one may belong to a game still writing).
    void removeLeftovers(const std::string& path) override;
    bool makeFolders(const std::string& path, std::string& error) override;
    // Appended through one descriptor kept open; sync() is fdatasync.
    std::unique_ptr<Appender> appendTo(const std::string& path, std::uint64_t keep,
                                       std::string& error) override;
    // flock(2) on the file, made private to the user when missing.
    std::unique_ptr<Claim> claim(const std::string& path, std::string& error) override;

protected:
    std::optional<std::string> readAtMost(const std::string& path, std::size_t limit,
                                          std::string& error) override;
};

}  // namespace wt

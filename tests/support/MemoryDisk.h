#pragma once
// The library's disk in memory, made to count reads and writes, and to
// refuse writes as a read-only folder or a full disk would, leaving whatever
// file was there untouched, like the real one, or to refuse reading a file
// that is there, as one without read permission would.
#include <set>
#include <string>

#include "storage/MemoryFileSystem.h"

namespace wt::test {

class MemoryDisk : public MemoryFileSystem {
public:
    std::set<std::string> unreadable;  // there, but every read fails
    bool failWrites = false;
    int reads = 0;
    int attempts = 0;  // every write asked for
    int writes = 0;    // the writes that went through
    int refused = 0;   // the writes refused

    bool missing(const std::string& path) override
    {
        return MemoryFileSystem::missing(path) && !unreadable.count(path);
    }

    bool writeAtomically(const std::string& path, const std::string& contents,
                         std::string& error) override
    {
        ++attempts;
        if (failWrites) {
            ++refused;
            error = "No space left on device";
            return false;
        }
        ++writes;
        unreadable.erase(path);  // replaced by a new file, as a rename would
        return MemoryFileSystem::writeAtomically(path, contents, error);
    }

    bool rename(const std::string& from, const std::string& to, std::string& error) override
    {
        if (failWrites && files.count(from)) {
            error = "Read-only file system";
            return false;
        }
        return MemoryFileSystem::rename(from, to, error);
    }

protected:
    std::optional<std::string> readAtMost(const std::string& path, std::size_t limit,
                                          std::string& error) override
    {
        ++reads;
        if (unreadable.count(path)) {
            error = "Permission denied";
            return std::nullopt;
        }
        return MemoryFileSystem::readAtMost(path, limit, error);
    }
};

}  // namespace wt::test

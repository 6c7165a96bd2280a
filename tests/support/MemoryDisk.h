#pragma once
// A disk in memory: counts reads and writes, and can be made to refuse
// writes as a read-only folder or a full disk would, leaving whatever file
// was there untouched, like the real one, or to refuse reading a file that
// is there, as one without read permission would.
#include <map>
#include <set>
#include <string>

#include "game/FileSystem.h"

namespace wt::test {

class MemoryDisk : public FileSystem {
public:
    std::map<std::string, std::string> files;
    std::set<std::string> unreadable;  // there, but every read fails
    bool failWrites = false;
    int reads = 0;
    int attempts = 0;  // every write asked for
    int writes = 0;    // the writes that went through
    int refused = 0;   // the writes refused

    bool missing(const std::string& path) override
    {
        return !files.count(path) && !unreadable.count(path);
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
        files[path] = contents;
        return true;
    }

    bool exists(const std::string& path) override { return files.count(path) > 0; }

    bool rename(const std::string& from, const std::string& to, std::string& error) override
    {
        auto it = files.find(from);
        if (it == files.end()) {
            error = "No such file or directory";
            return false;
        }
        if (failWrites) {
            error = "Read-only file system";
            return false;
        }
        std::string contents = std::move(it->second);
        files.erase(it);
        files[to] = std::move(contents);
        return true;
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
        auto it = files.find(path);
        if (it == files.end()) {
            error = "No such file or directory";
            return std::nullopt;
        }
        if (it->second.size() > limit) {
            error = "it is larger than " + std::to_string(limit) + " bytes";
            return std::nullopt;
        }
        return it->second;
    }
};

}  // namespace wt::test

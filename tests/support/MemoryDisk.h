#pragma once
// A disk in memory: counts reads and writes, and can be made to refuse
// writes as a read-only folder or a full disk would, leaving whatever file
// was there untouched, like the real one.
#include <map>
#include <string>

#include "game/FileSystem.h"

namespace wt::test {

class MemoryDisk : public FileSystem {
public:
    std::map<std::string, std::string> files;
    bool failWrites = false;
    int reads = 0;
    int attempts = 0;  // every write asked for
    int writes = 0;    // the writes that went through
    int refused = 0;   // the writes refused

    std::optional<std::string> read(const std::string& path, std::string& error) override
    {
        ++reads;
        auto it = files.find(path);
        if (it == files.end()) {
            error = "No such file or directory";
            return std::nullopt;
        }
        return it->second;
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
};

}  // namespace wt::test

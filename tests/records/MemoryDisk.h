#pragma once
// A disk in memory for the record book's tests: counts the writes and can
// be made to refuse them, as a read-only folder or a full disk would.
#include <map>
#include <string>

#include "storage/Files.h"

namespace wt::test {

class MemoryDisk : public FileSystem {
public:
    std::map<std::string, std::string> files;
    int reads = 0;
    int writes = 0;  // successful writes
    int refused = 0;
    bool failWrites = false;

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
        if (failWrites) {
            ++refused;
            error = "No space left on device";
            return false;
        }
        ++writes;
        files[path] = contents;
        return true;
    }
};

}  // namespace wt::test

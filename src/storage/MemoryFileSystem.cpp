/*
 * Keeps files as entries of one map, which each operation looks up or changes directly. Failures
 * are reported as a disk would, by a false or empty result with the reason in the error text.
 */
#include "storage/MemoryFileSystem.h"

#include <cerrno>
#include <cstring>

namespace wt {

bool MemoryFileSystem::missing(const std::string& path) { return !files.count(path); }

// Creates the file or replaces its contents; it cannot report failure, so the error text is left
// alone.
bool MemoryFileSystem::writeAtomically(const std::string& path, const std::string& contents,
                                       std::string&)
{
    files[path] = contents;
    return true;
}

bool MemoryFileSystem::exists(const std::string& path) { return files.count(path) > 0; }

bool MemoryFileSystem::rename(const std::string& from, const std::string& to, std::string& error)
{
    auto it = files.find(from);
    if (it == files.end()) {
        error = std::strerror(ENOENT);
        return false;
    }
    if (from == to) return true;
    // The contents are moved out before the erase destroys the entry; a file already at the target
    // is replaced.
    std::string contents = std::move(it->second);
    files.erase(it);
    files[to] = std::move(contents);
    return true;
}

std::optional<std::string> MemoryFileSystem::readAtMost(const std::string& path, std::size_t limit,
                                                        std::string& error)
{
    auto it = files.find(path);
    if (it == files.end()) {
        error = std::strerror(ENOENT);
        return std::nullopt;
    }
    // As the real disk says it, so a message reads the same on either.
    if (it->second.size() > limit) {
        error = "it is larger than " + std::to_string(limit) + " bytes";
        return std::nullopt;
    }
    return it->second;
}

}  // namespace wt

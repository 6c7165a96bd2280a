#pragma once
// Every file the game touches goes through this one interface, so tests can
// put a disk in memory or a failing disk in its place. The real disk is
// storage's RealFileSystem.
#include <optional>
#include <string>

namespace wt {

class FileSystem {
public:
    virtual ~FileSystem() = default;
    // The whole file, or nullopt with a reason in `error`.
    virtual std::optional<std::string> read(const std::string& path, std::string& error) = 0;
    // Replaces the file as a whole: written beside it, flushed, renamed over
    // it. A failure leaves the old file as it was. false with a reason.
    virtual bool writeAtomically(const std::string& path, const std::string& contents,
                                 std::string& error) = 0;
    // Whether anything stands at the path (a file, a folder ...).
    virtual bool exists(const std::string& path) = 0;
    // Gives a file another name in the same folder, replacing whatever had
    // that name (a kept file that cannot be read is moved aside so). false
    // with a reason; the file then keeps its name.
    virtual bool rename(const std::string& from, const std::string& to, std::string& error) = 0;
    // Makes a folder and any missing folders above it (0700, as a per-user
    // data folder should be). true when it exists afterwards. A disk double
    // that has no folders can keep this default.
    virtual bool makeFolders(const std::string& path, std::string& error)
    {
        (void)path;
        (void)error;
        return true;
    }
};

}  // namespace wt

#pragma once
// Every file the game touches goes through this one interface, so tests can
// put a disk in memory or a failing disk in its place. The real disk is
// storage's RealFileSystem.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace wt {

class FileSystem {
public:
    // The largest file the game reads at all (a player file, a scenario);
    // no real one comes anywhere near it.
    static constexpr std::size_t kLargestFile = std::size_t{64} << 20;

    virtual ~FileSystem() = default;
    // The whole file, or nullopt with a reason in `error`. A file larger
    // than `limit` bytes is not read: it is not one the caller can use.
    std::optional<std::string> read(const std::string& path, std::string& error,
                                    std::size_t limit = kLargestFile)
    {
        return readAtMost(path, limit, error);
    }
    // True when nothing at all stands at the path to be read (no file, or a
    // link to none); false for anything that is there, readable or not.
    virtual bool missing(const std::string& path) = 0;
    // What tells one state of a file from another without opening it: for
    // the real disk its device, inode, size and change times. Two equal
    // stamps of a path mean the file was not touched in between; nullopt
    // (the default, and for a path with nothing there) means the disk
    // cannot tell, and the caller must read.
    struct Stamp {
        unsigned long long device = 0, inode = 0, size = 0;
        long long modified = 0, changed = 0;  // nanoseconds
        bool operator==(const Stamp&) const = default;
    };
    virtual std::optional<Stamp> stamp(const std::string& path)
    {
        (void)path;
        return std::nullopt;
    }
    // Replaces the file as a whole: written beside it, flushed, renamed over
    // it. A link is followed and its target replaced; anything there that is
    // not an ordinary file (a folder, a named pipe, a device) is refused. A
    // failure leaves the old file as it was. false with a reason.
    virtual bool writeAtomically(const std::string& path, const std::string& contents,
                                 std::string& error) = 0;
    // Whether anything stands at the path (a file, a folder ...).
    virtual bool exists(const std::string& path) = 0;
    // Gives a file another name in the same folder, replacing whatever had
    // that name (a kept file that cannot be read is moved aside so). false
    // with a reason; the file then keeps its name.
    virtual bool rename(const std::string& from, const std::string& to, std::string& error) = 0;
    // Removes what writes of `path` that were cut short (the program killed
    // mid-write) left beside it, and nothing else. A disk double that cannot
    // be interrupted can keep this default.
    virtual void removeLeftovers(const std::string& path) { (void)path; }
    // Makes a folder and any missing folders above it (0700, as a per-user
    // data folder should be). true when it exists afterwards. A disk double
    // that has no folders can keep this default.
    virtual bool makeFolders(const std::string& path, std::string& error)
    {
        (void)path;
        (void)error;
        return true;
    }

    // A file grown only at its end: the career's journal.
    class Appender {
    public:
        virtual ~Appender() = default;
        // Adds the bytes at the end; false with a reason (part of them may be
        // there then: whoever reads the file drops a line cut short).
        virtual bool write(std::string_view bytes, std::string& error) = 0;
        // What was written is safe from a power cut once this returns true.
        virtual bool sync(std::string& error) = 0;
    };
    // Opens `path` to be grown at its end, making it (private to the user)
    // when it is missing, cut back first to its first `keep` bytes: what a
    // write cut short left past them goes. nullptr with a reason. By default
    // every write replaces the whole file, which is right for a disk in
    // memory and no more than a double needs.
    virtual std::unique_ptr<Appender> appendTo(const std::string& path, std::uint64_t keep,
                                               std::string& error);

    // An advisory claim on a file, held for as long as the returned object
    // lives: a second claim on the same file, from this program or another,
    // is refused while it is held. nullptr when someone holds it (or, with a
    // reason in `error`, when the claim cannot be made at all). By default
    // every claim is granted: a disk double has one program.
    class Claim {
    public:
        virtual ~Claim() = default;
    };
    virtual std::unique_ptr<Claim> claim(const std::string& path, std::string& error);

protected:
    virtual std::optional<std::string> readAtMost(const std::string& path, std::size_t limit,
                                                  std::string& error) = 0;
};

}  // namespace wt

/*
 * Carries out the game's file operations with POSIX calls, reporting most failures as a false,
 * null or empty result with a text in the caller's error string. Atomic writes and the tidying of
 * leftovers first resolve links to the same target, so both look for unfinished files in the same
 * folder. A write goes to a temporary file beside the target, is synced, and only then renamed
 * over it. Appending and claiming hand back objects that own their descriptor, so the open file or
 * the lock lasts as long as the object does.
 */
#include "storage/RealFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "storage/DataFolder.h"

namespace wt {
namespace {
// Reads errno, so it must run before a close or unlink, either of which may overwrite the value.
std::string reason() { return std::strerror(errno); }

std::string nameOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What stands at a path that is not an ordinary file, for a message.
std::string notAFile(mode_t mode)
{
    const char* kind = S_ISDIR(mode)                    ? "a folder"
                       : S_ISFIFO(mode)                 ? "a named pipe"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISSOCK(mode)                 ? "a socket"
                                                        : "something else";
    return std::string("it is ") + kind + ", not an ordinary file";
}

// The file a path names once every link on the way is followed, as an
// editor saving through a link finds it; the path itself when nothing (or
// something that is no link) stands there. nullopt when links go round.
std::optional<std::string> linkTarget(std::string path, std::string& error)
{
    // The bound is what ends a ring of links: after forty hops without reaching a non-link, the
    // caller gets the ELOOP text.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        // A link's size is normally the length of its target, but some file systems report 0,
        // hence the fallback of 255. The extra byte lets the check after readlink tell a complete
        // target from one that filled the buffer and may have been cut short.
        std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(path.c_str(), buf.data(), buf.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= buf.size()) return path;
        const std::string to(buf.data(), static_cast<std::size_t>(n));
        // A relative target counts from the folder that holds the link, not from the working
        // directory: /a/b/link pointing to ../c becomes /a/b/../c.
        path = to.front() == '/' ? to : folderOf(path) + "/" + to;
    }
    error = std::strerror(ELOOP);
    return std::nullopt;
}

// The new file keeps the access rights of the one it replaces, so a save the
// user made private stays private; a new file gets the usual rights.
mode_t replacementMode(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    // The mask can only be read by setting it, so it is zeroed and put back straight away. A mask
    // of 022 gives 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// NAME + kUnfinished + the six characters mkstemp puts in.
bool unfinishedWriteOf(const std::string& entry, const std::string& name)
{
    const std::string head = name + RealFileSystem::kUnfinished;
    // The exact length matters as much as the prefix: for p.wlt the entry must be p.wlt, the
    // marker and six characters, so a longer name that merely starts the same way is left alone.
    if (entry.size() != head.size() + 6 || entry.compare(0, head.size(), head) != 0) return false;
    for (std::size_t i = head.size(); i < entry.size(); ++i) {
        const char c = entry[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> RealFileSystem::readAtMost(const std::string& path, std::size_t limit,
                                                      std::string& error)
{
    // Opened without waiting, so a named pipe cannot hold the game until a
    // writer comes; only an ordinary file is read.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = reason();
        return std::nullopt;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        error = reason();
        ::close(fd);
        return std::nullopt;
    }
    if (!S_ISREG(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? std::strerror(EISDIR) : "it is not an ordinary file";
        ::close(fd);
        return std::nullopt;
    }
    const std::string tooLarge = "it is larger than " + std::to_string(limit) + " bytes";
    // Refuses an oversized file before reading any of it. The loop below checks again, because the
    // size taken here can be out of date by the time the bytes arrive.
    if (static_cast<std::size_t>(st.st_size) > limit) {
        error = tooLarge;
        ::close(fd);
        return std::nullopt;
    }
    std::string contents;
    char buf[8192];
    for (;;) {
        ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = reason();
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        contents.append(buf, static_cast<std::size_t>(got));
        if (contents.size() > limit) {  // it grew while being read
            error = tooLarge;
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return contents;
}

bool RealFileSystem::missing(const std::string& path)
{
    struct stat st {};
    // Only ENOENT counts: a file behind a folder that may not be searched fails with EACCES and is
    // not reported missing. As stat follows links, a link to nothing is missing here, though
    // exists() says true for it.
    return ::stat(path.c_str(), &st) != 0 && errno == ENOENT;
}

// A link is followed: the stamp is the book's own file's.
std::optional<FileSystem::Stamp> RealFileSystem::stamp(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    auto ns = [](const timespec& t) {
        return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
    };
    // Device and inode change when another file is renamed into place, even one of equal size;
    // size and the two times reveal a change made in place.
    return Stamp{static_cast<unsigned long long>(st.st_dev),
                 static_cast<unsigned long long>(st.st_ino),
                 static_cast<unsigned long long>(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

bool RealFileSystem::writeAtomically(const std::string& path, const std::string& contents,
                                     std::string& error)
{
    // The rename must land on the link's target; renaming over the path itself would replace the
    // link with an ordinary file.
    const std::optional<std::string> target = linkTarget(path, error);
    if (!target) return false;
    if (struct stat st{}; ::lstat(target->c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = notAFile(st.st_mode);
        return false;
    }
    // The temporary file sits in the target's own folder because rename cannot move a file across
    // file systems.
    std::string tmpl = *target + kUnfinished + "XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    // mkstemp overwrites the six X characters in place, so it needs a writable, NUL-terminated
    // buffer.
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = reason();
        return false;
    }
    const std::string tmp(name.data());
    // For failures while the descriptor is still open: the reason is taken first, then the file is
    // closed and removed.
    auto fail = [&] {
        error = reason();
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    };
    std::size_t done = 0;
    while (done < contents.size()) {
        ssize_t put = ::write(fd, contents.data() + done, contents.size() - done);
        if (put < 0) {
            if (errno == EINTR) continue;
            return fail();
        }
        // write may take fewer bytes than asked, so the next round continues from the first
        // unwritten byte.
        done += static_cast<std::size_t>(put);
    }
    // mkstemp creates the file with mode 0600, so the final rights are set here. Both steps come
    // before the rename: the target's name must not point to contents that have not yet reached
    // the disk.
    if (::fchmod(fd, replacementMode(*target)) != 0 || ::fsync(fd) != 0) return fail();
    // A failed close does not go through fail(), which would close the same descriptor a second
    // time.
    if (::close(fd) != 0) {
        error = reason();
        ::unlink(tmp.c_str());
        return false;
    }
    // Until this call succeeds the old file is untouched; afterwards a reader opening the path
    // finds the complete new one.
    if (::rename(tmp.c_str(), target->c_str()) != 0) {
        error = reason();
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool RealFileSystem::exists(const std::string& path)
{
    struct stat st {};
    // lstat looks at the entry itself, so a link whose target is gone still counts as existing.
    return ::lstat(path.c_str(), &st) == 0;
}

bool RealFileSystem::rename(const std::string& from, const std::string& to, std::string& error)
{
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = reason();
        return false;
    }
    return true;
}

void RealFileSystem::removeLeftovers(const std::string& path)
{
    std::string ignored;
    const std::optional<std::string> target = linkTarget(path, ignored);
    if (!target) return;
    const std::string folder = folderOf(*target);
    const std::string name = nameOf(*target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    // Entries modified after this moment are kept, since a write may still be using them.
    const std::time_t old = std::time(nullptr) - 60;
    while (const dirent* entry = ::readdir(dir)) {
        if (!unfinishedWriteOf(entry->d_name, name)) continue;
        // Only an ordinary file of ours that no write is still busy with.
        struct stat st {};
        // The lookup is relative to the open folder and does not follow links, so a link with a
        // matching name fails the ordinary-file test below.
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != ::geteuid() || st.st_mtime > old) continue;
        ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

bool RealFileSystem::makeFolders(const std::string& path, std::string& error)
{
    if (path.empty()) {
        error = "no folder named";
        return false;
    }
    // Nearly always there already: one look instead of a mkdir a level.
    struct stat there {};
    if (::stat(path.c_str(), &there) == 0 && S_ISDIR(there.st_mode)) return true;
    // Each prefix that ends before a slash, then the whole path.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        // For /a/b/c the parts are /a, /a/b and /a/b/c. The search starts at index 1 to pass over
        // a leading slash, and when no slash is left, npos makes substr take the whole path.
        const std::string part = path.substr(0, end);
        // EEXIST also comes back when an ordinary file has the name; the stat after the loop
        // catches that for the last part, and a later mkdir fails for the earlier ones.
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            error = reason();
            return false;
        }
        if (end == std::string::npos) break;
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = reason();
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        error = path + " is not a folder";
        return false;
    }
    return true;
}

namespace {

// Owns the descriptor and closes it once; a copy would close it twice, so copying is deleted.
class FileAppender : public FileSystem::Appender {
public:
    explicit FileAppender(int fd) : fd_(fd) {}
    ~FileAppender() override { ::close(fd_); }
    FileAppender(const FileAppender&) = delete;
    FileAppender& operator=(const FileAppender&) = delete;

    bool write(std::string_view bytes, std::string& error) override
    {
        // Continues after a short write. On failure, bytes already taken stay in the file, so
        // false does not mean that nothing was added.
        while (!bytes.empty()) {
            const ssize_t put = ::write(fd_, bytes.data(), bytes.size());
            if (put < 0) {
                if (errno == EINTR) continue;
                error = reason();
                return false;
            }
            bytes.remove_prefix(static_cast<std::size_t>(put));
        }
        return true;
    }
    bool sync(std::string& error) override
    {
        if (::fdatasync(fd_) == 0) return true;
        error = reason();
        return false;
    }

private:
    int fd_;
};

// The flock lock belongs to the open descriptor, so holding this object is holding the claim.
class FileClaim : public FileSystem::Claim {
public:
    explicit FileClaim(int fd) : fd_(fd) {}
    ~FileClaim() override { ::close(fd_); }  // closing lets the lock go
    FileClaim(const FileClaim&) = delete;
    FileClaim& operator=(const FileClaim&) = delete;

private:
    int fd_;
};

}  // namespace

std::unique_ptr<FileSystem::Appender> RealFileSystem::appendTo(const std::string& path,
                                                               std::uint64_t keep,
                                                               std::string& error)
{
    // O_APPEND puts each write at the current end of the file, so no seek is needed after the cut
    // below. O_NOFOLLOW makes the open fail when the last part of the path is a link.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = reason();
        return nullptr;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = S_ISREG(st.st_mode) ? reason() : notAFile(st.st_mode);
        ::close(fd);
        return nullptr;
    }
    // Cuts off whatever lies beyond the first keep bytes: with keep 100, a file of 130 bytes loses
    // its last 30. A shorter file is not extended.
    if (static_cast<std::uint64_t>(st.st_size) > keep &&
        ::ftruncate(fd, static_cast<off_t>(keep)) != 0) {
        error = reason();
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<FileAppender>(fd);
}

std::unique_ptr<FileSystem::Claim> RealFileSystem::claim(const std::string& path,
                                                         std::string& error)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error = reason();
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // A lock held elsewhere returns null with error left as the caller passed it; other
        // failures fill it in. A caller that starts with an empty string can tell the two apart.
        if (errno != EWOULDBLOCK) error = reason();
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<FileClaim>(fd);
}

}  // namespace wt

#include "storage/RealFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace wt {
namespace {
std::string reason() { return std::strerror(errno); }

// The new file keeps the access rights of the one it replaces, so a save the
// user made private stays private; a new file gets the usual rights.
mode_t replacementMode(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}
}  // namespace

std::optional<std::string> RealFileSystem::read(const std::string& path, std::string& error)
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
        if (contents.size() > (64u << 20)) {  // no game file is anywhere near this
            error = "the file is too large";
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    return contents;
}

bool RealFileSystem::writeAtomically(const std::string& path, const std::string& contents,
                                     std::string& error)
{
    std::string tmpl = path + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = reason();
        return false;
    }
    const std::string tmp(name.data());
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
        done += static_cast<std::size_t>(put);
    }
    if (::fchmod(fd, replacementMode(path)) != 0 || ::fsync(fd) != 0) return fail();
    if (::close(fd) != 0) {
        error = reason();
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = reason();
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool RealFileSystem::exists(const std::string& path)
{
    struct stat st {};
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

bool RealFileSystem::makeFolders(const std::string& path, std::string& error)
{
    if (path.empty()) {
        error = "no folder named";
        return false;
    }
    // Each prefix that ends before a slash, then the whole path.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string part = path.substr(0, end);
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

}  // namespace wt

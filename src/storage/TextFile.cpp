/*
 * Collects a whole text from a newly opened file or from standard input, in chunks of at most 64
 * KiB. Each chunk is checked for NUL bytes and against the limit before it is appended, so the
 * string never outgrows the limit, even when the input has no end.
 */
#include "storage/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace wt {

std::optional<std::string> readTextFile(const std::string& path, std::string& error,
                                        std::size_t limit)
{
    const bool standardInput = path == "-";
    const int fd = standardInput ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    // Closes the descriptor on every return below, except for standard input, which belongs to the
    // process.
    struct Closer {
        int fd;
        bool keep;
        ~Closer()
        {
            if (!keep) ::close(fd);
        }
    } closer{fd, standardInput};
    auto fail = [&](std::string why) -> std::optional<std::string> {
        error = std::move(why);
        return std::nullopt;
    };
    // (Standard input is not looked at: under node, WebAssembly's C library
    // cannot tell what it is, and it is no folder.)
    struct stat st {};
    if (!standardInput && ::fstat(fd, &st) != 0) return fail(std::strerror(errno));
    if (!standardInput && S_ISDIR(st.st_mode)) return fail("it is a folder");
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            return fail(std::strerror(errno));
        }
        if (got == 0) break;
        const std::size_t n = static_cast<std::size_t>(got);
        if (std::memchr(buffer, '\0', n))
            return fail("it holds a NUL byte, which no text file does");
        // The text never exceeds the limit, so this subtraction cannot wrap, whereas adding n to
        // the size could for a very large limit.
        if (n > limit - text.size())
            return fail("it is larger than " + std::to_string(limit) + " bytes");
        text.append(buffer, n);
    }
    if (text.empty()) return fail("it is empty");
    return text;
}

}  // namespace wt

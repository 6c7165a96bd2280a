#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "storage/Files.h"

namespace wt {
namespace {

// A path the user picks in a file dialog may name something that is no file:
// a folder, a device, a named pipe. Reading one must end at once with a
// reason, never wait for a writer that will not come.
TEST(RealDisk, ReadsOnlyOrdinaryFiles)
{
    char dirTemplate[] = "/tmp/wt-files-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string dir = dirTemplate;
    const std::string pipe = dir + "/pipe.wlt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

    for (const std::string& path : {dir, std::string("/dev/null"), pipe}) {
        SCOPED_TRACE(path);
        RealFileSystem disk;
        std::string error;
        std::optional<std::string> got;
        std::atomic<bool> done{false};
        std::thread reader([&] {
            got = disk.read(path, error);
            done = true;
        });
        // Should the read wait on the pipe, a writer that comes and goes at
        // once lets it see the end of an empty file, and the test fails
        // instead of hanging.
        while (!done) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        reader.join();
        EXPECT_FALSE(got.has_value());
        EXPECT_FALSE(error.empty());
    }
    ::unlink(pipe.c_str());
    ::rmdir(dir.c_str());
}

}  // namespace
}  // namespace wt

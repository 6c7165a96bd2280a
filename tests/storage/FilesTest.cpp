#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "storage/RealFileSystem.h"

namespace wt {
namespace {

// A path the user picks in a file dialog may name something that is no file:
// a folder, a device, a named pipe. Reading one must end at once with a
// reason, never wait for a writer that will not come.
TEST(RealDisk, ReadsOnlyOrdinaryFiles)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "named pipes and a second thread are the machine's, not WebAssembly's";
#endif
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

namespace wt {
namespace {

// Replacing a file keeps its access rights: a save the user made private
// must not become readable by others when it is saved again.
TEST(RealDisk, ReplacingAFileKeepsItsAccessRights)
{
    char dirTemplate[] = "/tmp/wt-rights-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string path = std::string(dirTemplate) + "/private.wlt";
    RealFileSystem disk;
    std::string error;
    ASSERT_TRUE(disk.writeAtomically(path, "first\r\n", error)) << error;
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    ASSERT_TRUE(disk.writeAtomically(path, "second\r\n", error)) << error;
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(disk.read(path, error).value_or(""), "second\r\n");
    ::unlink(path.c_str());
    ::rmdir(dirTemplate);
}

}  // namespace
}  // namespace wt

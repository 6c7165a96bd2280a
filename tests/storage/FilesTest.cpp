#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "storage/RealFileSystem.h"
#include "support/Env.h"
#include "support/TestGame.h"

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

namespace fs = std::filesystem;

// A fresh folder under the test's own temporary folder.
fs::path freshFolder(const char* name)
{
    const fs::path dir = fs::path(::testing::TempDir()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string contentsOf(const fs::path& path)
{
    RealFileSystem disk;
    std::string error;
    return disk.read(path.string(), error).value_or("<unreadable: " + error + ">");
}

// A reader that asks for at most a few bytes gets nothing from a larger
// file, and is told why, without the file being read through.
TEST(RealDisk, AFileLargerThanTheLimitIsNotRead)
{
    const fs::path file = freshFolder("wt-limit") / "big.wlt";
    RealFileSystem disk;
    std::string error;
    ASSERT_TRUE(disk.writeAtomically(file.string(), std::string(5000, 'x'), error)) << error;
    EXPECT_FALSE(disk.read(file.string(), error, 4096).has_value());
    EXPECT_EQ(error, "it is larger than 4096 bytes");
    EXPECT_EQ(disk.read(file.string(), error, 5000).value_or("").size(), 5000u);
}

// Saving onto a link writes the file it points to, atomically, and keeps
// the link, as an editor does; something at the end that is no ordinary
// file (a named pipe, a device, a folder) is refused and left as it was.
TEST(RealDisk, SavingOntoALinkWritesItsTarget)
{
    const fs::path dir = freshFolder("wt-links");
    fs::create_directory(dir / "saves");
    RealFileSystem disk;
    std::string error;
    ASSERT_TRUE(disk.writeAtomically((dir / "saves/career.wlt").string(), "old\r\n", error));
    fs::create_symlink(dir / "saves/career.wlt", dir / "absolute.wlt");
    fs::create_symlink("saves/career.wlt", dir / "relative.wlt");
    fs::create_symlink("relative.wlt", dir / "chain.wlt");
    fs::create_symlink("saves/new.wlt", dir / "dangling.wlt");
    const struct {
        const char* link;
        const char* target;
    } links[] = {
        {"absolute.wlt", "saves/career.wlt"},
        {"relative.wlt", "saves/career.wlt"},
        {"chain.wlt", "saves/career.wlt"},
        {"dangling.wlt", "saves/new.wlt"},
    };
    for (const auto& l : links) {
        SCOPED_TRACE(l.link);
        const std::string text = std::string("through ") + l.link + "\r\n";
        ASSERT_TRUE(disk.writeAtomically((dir / l.link).string(), text, error)) << error;
        EXPECT_TRUE(fs::is_symlink(dir / l.link));
        EXPECT_EQ(contentsOf(dir / l.target), text);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "saves"), fs::directory_iterator()), 2);
    fs::remove_all(dir);
}

TEST(RealDisk, SpecialFilesAreRefusedAndLeftAsTheyWere)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "named pipes and devices are the machine's, not WebAssembly's";
#endif
    const fs::path dir = freshFolder("wt-special");
    fs::create_directory(dir / "saves");
    RealFileSystem disk;
    std::string error;
    ASSERT_EQ(::mkfifo((dir / "pipe.wlt").c_str(), 0600), 0);
    fs::create_symlink(dir / "pipe.wlt", dir / "to-pipe.wlt");
    fs::create_symlink("/dev/null", dir / "to-device.wlt");
    const struct {
        const char* path;
        const char* why;
    } refused[] = {
        {"pipe.wlt", "it is a named pipe, not an ordinary file"},
        {"to-pipe.wlt", "it is a named pipe, not an ordinary file"},
        {"to-device.wlt", "it is a device, not an ordinary file"},
        {"saves", "it is a folder, not an ordinary file"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.path);
        EXPECT_FALSE(disk.writeAtomically((dir / r.path).string(), "new\r\n", error));
        EXPECT_EQ(error, r.why);
    }
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.wlt"));
    EXPECT_TRUE(fs::is_symlink(dir / "to-pipe.wlt"));
    EXPECT_TRUE(fs::is_symlink(dir / "to-device.wlt"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    // SAVE says so and changes nothing.
    test::TestGame t;
    t.begin();
    t.host.files = {(dir / "pipe.wlt").string()};
    t.game.click("Form1.Command6");
    EXPECT_EQ(
        t.host.messages(),
        std::vector<std::string>{"The player could not be saved to " + (dir / "pipe.wlt").string() +
                                 ": it is a named pipe, not an ordinary file. No file was "
                                 "changed."});
    EXPECT_TRUE(fs::is_fifo(dir / "pipe.wlt"));
    fs::remove_all(dir);
}

// A game killed while it writes the book leaves its unfinished copy beside
// it under a name that says what it is; the next game removes such copies
// once they are a minute old, and nothing else.
TEST(RealDisk, AWriteCutShortLeavesANamedCopyThatTheNextGameRemoves)
{
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "a second process is the machine's, not WebAssembly's";
#endif
    const fs::path data = freshFolder("wt-leftovers");
    test::Env xdg("XDG_DATA_HOME", data.c_str());
    const fs::path dir = data / "willowtide";
    fs::create_directories(dir);
    const fs::path book = dir / "wlt.wlt";
    RealFileSystem disk;
    std::string error;
    ASSERT_TRUE(disk.writeAtomically(book.string(), "the book\r\n", error));

    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const std::string big(std::size_t{64} << 20, 'x');
        for (;;) disk.writeAtomically(book.string(), big, error);
    }
    std::string leftover;
    for (int look = 0; look < 10000 && leftover.empty(); ++look) {
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path() != book) leftover = e.path().filename().string();
        if (leftover.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);
    ASSERT_FALSE(leftover.empty());
    EXPECT_EQ(leftover.rfind("wlt.wlt.willowtide-unfinished-", 0), 0u) << leftover;
    EXPECT_EQ(leftover.size(), std::string("wlt.wlt.willowtide-unfinished-").size() + 6);

    // Not ours, or not the book's: kept.
    const char* kept[] = {"wlt.wlt.Ab12Cd", "notes.wlt.willowtide-unfinished-Ab12Cd",
                          "wlt.wlt.willowtide-unfinished-Ab12", "wlt.wlt"};
    for (const char* name : kept)
        if (!fs::exists(dir / name)) std::ofstream(dir / name) << "x";
    test::TestGame{};  // started within the minute: the copy may still be busy
    EXPECT_TRUE(fs::exists(dir / leftover));
    for (const auto& e : fs::directory_iterator(dir))
        fs::last_write_time(e.path(), fs::file_time_type::clock::now() - std::chrono::minutes(2));
    test::TestGame{};
    EXPECT_FALSE(fs::exists(dir / leftover));
    for (const char* name : kept) EXPECT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_EQ(contentsOf(book), "the book\r\n");
    fs::remove_all(data);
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

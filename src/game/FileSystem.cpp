/*
 * Gives a disk that cannot grow a file in place a default way to append, by keeping the contents
 * in memory and rewriting the file whole, and grants each claim asked of it.
 */
#include "game/FileSystem.h"

namespace wt {
namespace {

// Grows a file by replacing it whole at every write.
class WholeFileAppender : public FileSystem::Appender {
public:
    WholeFileAppender(FileSystem& disk, std::string path, std::string contents)
        : disk_(disk), path_(std::move(path)), contents_(std::move(contents))
    {
    }
    bool write(std::string_view bytes, std::string& error) override
    {
        contents_.append(bytes);
        return disk_.writeAtomically(path_, contents_, error);
    }
    bool sync(std::string&) override { return true; }

private:
    FileSystem& disk_;
    std::string path_;
    std::string contents_;
};

}  // namespace

std::unique_ptr<FileSystem::Appender> FileSystem::appendTo(const std::string& path,
                                                           std::uint64_t keep, std::string& error)
{
    std::string contents;
    // A missing file starts empty; one that is there but cannot be read gives nullptr rather than
    // being overwritten.
    if (!missing(path)) {
        const std::optional<std::string> text = read(path, error);
        if (!text) return nullptr;
        contents = *text;
    }
    // With keep at 10, a file of 14 bytes loses its last 4, while one of 8 is left alone, since
    // resize would pad it with zeros.
    if (contents.size() > keep) contents.resize(static_cast<std::size_t>(keep));
    if (!writeAtomically(path, contents, error)) return nullptr;
    return std::make_unique<WholeFileAppender>(*this, path, std::move(contents));
}

std::unique_ptr<FileSystem::Claim> FileSystem::claim(const std::string&, std::string&)
{
    return std::make_unique<Claim>();
}

}  // namespace wt

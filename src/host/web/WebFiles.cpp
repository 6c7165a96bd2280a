#include "host/web/WebFiles.h"

#include <cstdlib>
#include <string_view>

#include "host/web/Page.h"
#include "storage/DataFolder.h"

namespace wt {
namespace {

bool under(const std::string& path, std::string_view folder)
{
    return !folder.empty() && path.size() > folder.size() &&
           path.compare(0, folder.size(), folder) == 0;
}

// A text the page allocated, taken over and freed.
std::optional<std::string> taken(char* text)
{
    if (!text) return std::nullopt;
    std::string s = text;
    std::free(text);
    return s;
}

// The browser refused a write since it was last asked: the write that finds
// out fails with its reason, and the caller tries again as on any disk.
bool troubleFree(std::string& error)
{
    if (const std::optional<std::string> why = taken(wt_page_trouble())) {
        error = "the browser's storage refused it (" + *why + ")";
        return false;
    }
    return true;
}

// A file grown at its end, kept in memory and in the browser's storage: its
// new bytes become a record of their own there, handed over when synced.
class KeptAppender : public FileSystem::Appender {
public:
    KeptAppender(std::unique_ptr<FileSystem::Appender> file, int grower)
        : file_(std::move(file)), grower_(grower)
    {
    }
    ~KeptAppender() override { wt_page_grown_end(grower_); }
    KeptAppender(const KeptAppender&) = delete;
    KeptAppender& operator=(const KeptAppender&) = delete;

    bool write(std::string_view bytes, std::string& error) override
    {
        if (!file_->write(bytes, error)) return false;
        wt_page_append(grower_, bytes.data(), bytes.size());
        return true;
    }
    // All a page can promise: the record is in a transaction IndexedDB was
    // told to commit at once. The browser writes it to the disk in its own
    // time, and a browser killed before then can lose it.
    bool sync(std::string& error) override
    {
        if (const std::optional<std::string> why = taken(wt_page_sync(grower_))) {
            error = "the browser's storage refused it (" + *why + ")";
            return false;
        }
        return true;
    }

private:
    std::unique_ptr<FileSystem::Appender> file_;
    int grower_;
};

// career.lock, grown in place: each write puts the whole value again.
class SharedAppender : public FileSystem::Appender {
public:
    SharedAppender(std::string key, std::string value)
        : key_(std::move(key)), value_(std::move(value))
    {
        wt_page_share(key_.c_str(), value_.data(), value_.size());
    }
    bool write(std::string_view bytes, std::string&) override
    {
        value_.append(bytes);
        wt_page_share(key_.c_str(), value_.data(), value_.size());
        return true;
    }
    bool sync(std::string&) override { return true; }

private:
    std::string key_;
    std::string value_;
};

// The page's Web Lock, held for the page's life.
class PageClaim : public FileSystem::Claim {};

}  // namespace

WebFiles::WebFiles()
{
    const std::string folder = dataFolder();
    if (!folder.empty()) folder_ = folder + "/";
}

bool WebFiles::kept(const std::string& path) const { return under(path, folder_); }

bool WebFiles::shared(const std::string& path) const { return path == folder_ + "career.lock"; }

std::optional<std::string> WebFiles::sharedValue(const std::string& path) const
{
    return taken(wt_page_shared(path.c_str()));
}

bool WebFiles::missing(const std::string& path)
{
    if (shared(path)) return !sharedValue(path);
    return disk_.missing(path);
}

bool WebFiles::exists(const std::string& path)
{
    if (shared(path)) return sharedValue(path).has_value();
    return disk_.exists(path);
}

std::optional<std::string> WebFiles::readAtMost(const std::string& path, std::size_t limit,
                                                std::string& error)
{
    if (shared(path)) {
        std::optional<std::string> value = sharedValue(path);
        if (!value) {
            error = "No such file or directory";
        } else if (value->size() > limit) {
            error = "File too large";
            value.reset();
        }
        return value;
    }
    return disk_.read(path, error, limit);
}

void WebFiles::removeLeftovers(const std::string& path) { disk_.removeLeftovers(path); }

bool WebFiles::writeAtomically(const std::string& path, const std::string& contents,
                               std::string& error)
{
    if (under(path, kDownloads)) {
        // The browser writes the whole file where the person keeps it.
        const std::string name = path.substr(std::string_view(kDownloads).size());
        wt_page_download(name.c_str(), contents.data(), contents.size());
        return true;
    }
    if (shared(path)) {
        wt_page_share(path.c_str(), contents.data(), contents.size());
        return true;
    }
    if (kept(path) && !troubleFree(error)) return false;
    if (!disk_.writeAtomically(path, contents, error)) return false;
    if (kept(path)) wt_page_stored(path.c_str());
    return true;
}

bool WebFiles::rename(const std::string& from, const std::string& to, std::string& error)
{
    if (shared(from) || shared(to)) {
        error = "career.lock is not a file here";
        return false;
    }
    if ((kept(from) || kept(to)) && !troubleFree(error)) return false;
    if (!disk_.rename(from, to, error)) return false;
    if (kept(from) || kept(to)) wt_page_renamed(from.c_str(), to.c_str());
    return true;
}

bool WebFiles::makeFolders(const std::string& path, std::string& error)
{
    return disk_.makeFolders(path, error);
}

std::unique_ptr<FileSystem::Appender> WebFiles::appendTo(const std::string& path,
                                                         std::uint64_t keep, std::string& error)
{
    if (shared(path)) {
        std::string value = sharedValue(path).value_or(std::string());
        if (value.size() > keep) value.resize(static_cast<std::size_t>(keep));
        return std::make_unique<SharedAppender>(path, std::move(value));
    }
    if (kept(path) && !troubleFree(error)) return nullptr;
    std::unique_ptr<Appender> file = disk_.appendTo(path, keep, error);
    if (!file || !kept(path)) return file;
    return std::make_unique<KeptAppender>(std::move(file), wt_page_grown(path.c_str()));
}

std::unique_ptr<FileSystem::Claim> WebFiles::claim(const std::string& path, std::string& error)
{
    if (!shared(path)) return disk_.claim(path, error);
    switch (wt_page_claim(path.c_str())) {
    case 1: return std::make_unique<PageClaim>();
    case 0: return nullptr;
    default: error = "this browser takes no claims (Web Locks)"; return nullptr;
    }
}

}  // namespace wt

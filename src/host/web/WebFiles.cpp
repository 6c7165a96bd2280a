#include "host/web/WebFiles.h"

#include <string_view>

#include "host/web/Page.h"

namespace wt {
namespace {

bool under(const std::string& path, std::string_view folder)
{
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

}  // namespace

bool WebFiles::missing(const std::string& path) { return disk_.missing(path); }

std::optional<std::string> WebFiles::readAtMost(const std::string& path, std::size_t limit,
                                                std::string& error)
{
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
    if (!disk_.writeAtomically(path, contents, error)) return false;
    wt_page_store();
    return true;
}

bool WebFiles::exists(const std::string& path) { return disk_.exists(path); }

bool WebFiles::rename(const std::string& from, const std::string& to, std::string& error)
{
    if (!disk_.rename(from, to, error)) return false;
    wt_page_store();
    return true;
}

bool WebFiles::makeFolders(const std::string& path, std::string& error)
{
    return disk_.makeFolders(path, error);
}

}  // namespace wt

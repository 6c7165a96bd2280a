#pragma once
// The game's files in a browser. The disk is the page's own file system
// (emscripten's, in memory), with the data folder kept in the browser's
// storage: after every write there the page stores it, so the record book
// survives a reload. A player the person saves is handed over as a
// download; a file the person picks to open is put into the uploads folder
// by the page before the game reads it.
#include "game/FileSystem.h"
#include "storage/RealFileSystem.h"

namespace wt {

class WebFiles : public FileSystem {
public:
    // The folders of the paths the page's file boxes answer with.
    static constexpr const char* kDownloads = "/downloads/";
    static constexpr const char* kUploads = "/uploads/";

    bool missing(const std::string& path) override;
    bool writeAtomically(const std::string& path, const std::string& contents,
                         std::string& error) override;
    bool exists(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to, std::string& error) override;
    bool makeFolders(const std::string& path, std::string& error) override;
    void removeLeftovers(const std::string& path) override;

protected:
    std::optional<std::string> readAtMost(const std::string& path, std::size_t limit,
                                          std::string& error) override;

private:
    RealFileSystem disk_;
};

}  // namespace wt

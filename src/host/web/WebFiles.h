#pragma once
// The game's files in a browser. The disk is the page's own file system
// (emscripten's, in memory). The data folder (the record book, the kept
// career and its journal) is kept in the browser's storage: every change
// there is handed to IndexedDB as it is made, in the order made, a file
// written whole as a whole and a journal's step as just its new bytes, so
// that a step is safe before the game shows what it did, at the cost of
// the step and not of the journal. Other tabs of the game take each change
// into their own copy (web/page-files.js).
//
// career.lock alone lives in the browser's localStorage, which every tab
// sees at once: it names the game that keeps the career, and a tab that took
// the career over must be seen by the other at its next look, not at its
// next load. The claim on it is a Web Lock, which the page takes before the
// game starts.
//
// A player the person saves is handed over as a download; a file the person
// picks to open is put into the uploads folder by the page before the game
// reads it.
#include "game/FileSystem.h"
#include "storage/RealFileSystem.h"

namespace wt {

class WebFiles : public FileSystem {
public:
    // The folders of the paths the page's file boxes answer with.
    static constexpr const char* kDownloads = "/downloads/";
    static constexpr const char* kUploads = "/uploads/";

    WebFiles();

    bool missing(const std::string& path) override;
    bool writeAtomically(const std::string& path, const std::string& contents,
                         std::string& error) override;
    bool exists(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to, std::string& error) override;
    bool makeFolders(const std::string& path, std::string& error) override;
    void removeLeftovers(const std::string& path) override;
    std::unique_ptr<Appender> appendTo(const std::string& path, std::uint64_t keep,
                                       std::string& error) override;
    std::unique_ptr<Claim> claim(const std::string& path, std::string& error) override;

protected:
    std::optional<std::string> readAtMost(const std::string& path, std::size_t limit,
                                          std::string& error) override;

private:
    // Kept in the browser's storage.
    bool kept(const std::string& path) const;
    // Shared at once by every tab (career.lock).
    bool shared(const std::string& path) const;
    std::optional<std::string> sharedValue(const std::string& path) const;

    RealFileSystem disk_;
    std::string folder_;  // the data folder, with its slash
};

}  // namespace wt

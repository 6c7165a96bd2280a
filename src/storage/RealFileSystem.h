#pragma once
// The real disk: ordinary files read without waiting, writes that replace a
// file atomically, per-user folders made private.
#include "game/FileSystem.h"

namespace wt {

class RealFileSystem : public FileSystem {
public:
    std::optional<std::string> read(const std::string& path, std::string& error) override;
    bool writeAtomically(const std::string& path, const std::string& contents,
                         std::string& error) override;
    bool exists(const std::string& path) override;
    bool rename(const std::string& from, const std::string& to, std::string& error) override;
    bool makeFolders(const std::string& path, std::string& error) override;
};

}  // namespace wt

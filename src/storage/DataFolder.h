#pragma once
// The game's one folder per user, where the files it keeps for itself live
// (the record book, the kept career): $XDG_DATA_HOME/willowtide, or
// ~/.local/share/willowtide when XDG_DATA_HOME is unset, empty or relative
// (the XDG base-directory rules have a relative value ignored).
#include <string>

namespace wt {

// The folder, without a slash at its end; empty when neither XDG_DATA_HOME
// nor a home folder is known.
std::string dataFolder();

// The folder a path names a file in: "/" for "/x", "." for a bare name.
std::string folderOf(const std::string& path);

}  // namespace wt

#pragma once
// willowtide --replay FILE: a kept career (career.json, or its journal,
// career.journal) played again from its journal's start with no window,
// and how it stands printed as the scripted player prints: the figures, the
// History and the commands of the main screen, then whether that agrees
// with the whole career kept beside the journal.
#include <iosfwd>
#include <string>

namespace wt {

// The exit status: 0 played and in agreement (or nothing kept whole to
// compare with), 1 played but in disagreement, 2 a file that cannot be read
// or a journal that does not fit the game.
int replayCareerFile(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace wt

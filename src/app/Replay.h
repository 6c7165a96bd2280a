#pragma once
// A kept career played again on a game of its own, with no window, no disk
// and no mail: every answer comes from the journal. CONTINUE has its last
// steps rehearsed so before the real game plays them (do they fit?), and
// `willowtide --replay` plays a whole career from its journal's start and
// tells how it stands.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "keep/CareerKeeper.h"
#include "keep/KeptCareer.h"

namespace wt {

// The keeper's rehearsal: nullopt when the steps fit.
std::optional<std::string> rehearse(const KeptStart& kept);

struct Replayed {
    KeptCareer career;  // how the career stands once every step is played
    std::uint64_t steps = 0;
    bool endedInAStep = false;  // the journal stops in the middle of a press
};

// Plays a journal file's whole career from its start; nullopt with the
// reason in `why` when the journal cannot be read or does not fit the game.
std::optional<Replayed> replayJournal(std::string_view journalText, std::string& why);

// A kept career's file read on its own, for a game's names.
std::optional<KeptCareer> readKeptCareer(std::string_view text, std::string& why);

}  // namespace wt

#pragma once
// The career's journal file (career.journal), beside the kept career: a
// first line that says where the career starts, then one line a step, each
// a JSON object of its own. Every line ends with a check that goes on from
// the line before's, so a line changed by hand is found out, and a line a
// kill or a power cut left unfinished at the end is dropped (the step it
// would have kept had not acted yet: a step is journaled before it acts).
//
// The file is only ever grown at its end while its career is played; the
// kept career (career.json) is written now and then, and says how far the
// journal had come, so CONTINUE plays again only what came after.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Journal.h"
#include "keep/KeptCareer.h"

namespace wt {

class Game;

// Where a journal's career starts.
struct JournalStart {
    std::string career;  // the career's name: 16 hex digits drawn when it began
    // Begun by BEGIN (or NEW CAREER) from the chance source as it stood,
    // at that moment of the game's clock...
    struct Begin {
        std::int64_t clock = 0;
        std::uint64_t seed = 0;
        std::string chance;
    };
    std::optional<Begin> begin;
    // ...or taken up from a career kept before there were journals.
    std::optional<KeptCareer> kept;
};

// The journal's lines.
std::string journalHead(const JournalStart& start, std::string& check);
// One step's line; `check` goes on from the line before's and becomes this
// line's.
std::string journalLine(const Step& step, std::string& check);

struct ReadJournal {
    JournalStart start;
    std::vector<Step> steps;  // after `from` (see readJournal)
    // Where the whole lines end (a line cut short past it is dropped), with
    // the check of the last one.
    JournalMark end;
    JournalMark head;  // where the head ends, with its check
};

// A journal file's text: its head, and its steps after `from` (all of them
// when `from` is empty), checked line by line. nullopt with the reason in
// `why`: not a journal, changed by hand, or a step this game cannot play
// (a control it does not have).
std::optional<ReadJournal> readJournal(std::string_view text, const Game& game, std::string& why,
                                       const JournalMark& from = {});

// A new career's name.
std::string newCareerName(std::uint64_t entropy);

}  // namespace wt

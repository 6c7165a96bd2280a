// A career's journal (career.journal) of any text: reading it never
// crashes, a journal it refuses says why, and one it takes holds whole
// lines only, reads the same from its head's mark and nothing from its
// end's, and written again by the game reads back to the same start and
// steps. Taken up by the keeper as the program takes it up, its steps are
// rehearsed and played again, a match day follows and the career is kept;
// or it is moved aside whole.
#include "FuzzKeep.h"
#include "keep/JournalFile.h"

namespace {

using wt::fuzz::require;

const wt::Game& names()
{
    static wt::fuzz::FuzzGame g;
    return g.t.game;
}

bool sameStart(const wt::JournalStart& a, const wt::JournalStart& b)
{
    const bool begins =
        a.begin.has_value() == b.begin.has_value() &&
        (!a.begin || (a.begin->clock == b.begin->clock && a.begin->seed == b.begin->seed &&
                      a.begin->chance == b.begin->chance));
    return a.career == b.career && begins && a.kept == b.kept;
}

void readBack(std::string_view text)
{
    using namespace wt;
    std::string why;
    const auto read = readJournal(text, names(), why);
    if (!read) {
        require(!why.empty(), "a journal refused without a reason");
        return;
    }
    require(read->end.bytes <= text.size() && read->head.bytes <= read->end.bytes,
            "a journal read past its end");
    require(text[read->end.bytes - 1] == '\n', "a journal read ends inside a line");
    require(read->end.steps == read->steps.size(), "a journal's mark counts other steps");

    const auto fromHead = readJournal(text, names(), why, read->head);
    require(fromHead && fromHead->steps == read->steps && fromHead->end == read->end,
            "a journal reads otherwise from its head's mark");
    const auto fromEnd = readJournal(text, names(), why, read->end);
    require(fromEnd && fromEnd->steps.empty() && fromEnd->end == read->end,
            "a journal holds steps past its end's mark");

    std::string check;
    std::string again = journalHead(read->start, check);
    for (const Step& s : read->steps) again += journalLine(s, check);
    const auto back = readJournal(again, names(), why);
    require(back.has_value(), "a journal written by the game is refused: " + why);
    require(sameStart(back->start, read->start) && back->steps == read->steps,
            "a journal written by the game reads back otherwise");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace wt;
    const std::string_view text = fuzz::bytes(data, size);
    readBack(text);
    const std::string sealed = fuzz::resealedJournal(text);
    if (sealed != text) readBack(sealed);
    fuzz::keepAndContinue({{fuzz::kJournalPath, sealed}});
    return 0;
}

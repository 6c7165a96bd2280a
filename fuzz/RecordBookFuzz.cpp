// The record book from any file: the game never crashes on it, and a book the
// game wrote opens again without being called edited.
#include <algorithm>

#include "FuzzGame.h"
#include "records/RecordBook.h"
#include "records/RecordsScreen.h"
#include "sheet/Errors.h"

namespace {

using wt::fuzz::require;
constexpr const char* kPath = "/data/willowtide/wlt.wlt";

bool toldEdited(const wt::test::RecordingHost& host)
{
    const auto m = host.messages();
    return std::find(m.begin(), m.end(), wt::kEditedBookMessage) != m.end();
}

// The book's own line: what readBook takes from bookLine comes back whole.
void lineReadsBack(const wt::Book& book)
{
    std::string line;
    try {
        line = wt::bookLine(book);
    } catch (const wt::GameError&) {
        return;  // values the check cannot take: the game writes no such book
    }
    const auto again = wt::readBook(line);
    require(again.has_value(), "a written book does not read back");
    require(again->book.values == book.values, "written values come back changed");
    require(wt::checkNumber(again->book.values) == again->check, "a written book reads as edited");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace wt;
    const std::string text(fuzz::bytes(data, size));
    if (const auto stored = readBook(text)) lineReadsBack(stored->book);

    // Through the screen: set up from the file, written back by its timer,
    // then set up afresh from what was written.
    fuzz::FuzzGame g;
    g.t.app.records().setBookPath(kPath);
    g.disk.files[kPath] = text;
    g.t.game.click("Form1.Command8");  // RECORDS
    g.t.game.advanceTo(g.t.game.now() + 1000);
    if (g.disk.files[kPath] == text) return 0;  // left as it was: nothing written
    g.t.game.close(FormId::RecordBook);
    g.t.host.clear();
    g.t.game.click("Form1.Command8");
    require(!toldEdited(g.t.host), "a book the game wrote was called edited");
    return 0;
}

/*
 * Replays a career's journal and prints the state it reaches, then holds that state against the
 * career file kept beside it. The journal alone decides what is printed; the career file serves
 * only for the comparison, and only when both have the same number of steps.
 */
#include "host/script/ReplayFile.h"

#include <ostream>

#include "app/Replay.h"
#include "host/script/EventLog.h"
#include "storage/TextFile.h"

namespace wt {
namespace {

// The kept career and its journal, whichever of the two was named.
struct Pair {
    std::string career, journal;
};
Pair pairOf(const std::string& path)
{
    // Gives the path without the suffix, or an empty text when it does not end so or is nothing
    // but the suffix.
    auto base = [&](const char* suffix) {
        const std::string s(suffix);
        return path.size() > s.size() && path.ends_with(s) ? path.substr(0, path.size() - s.size())
                                                           : std::string();
    };
    // "saves/career.json" pairs with "saves/career.journal", and the other way round. Any other
    // name is taken as a journal without a career file.
    if (const std::string b = base(".journal"); !b.empty()) return {b + ".json", path};
    if (const std::string b = base(".json"); !b.empty()) return {path, b + ".journal"};
    return {"", path};
}

}  // namespace

int replayCareerFile(const std::string& path, std::ostream& out, std::ostream& err)
{
    const Pair files = pairOf(path);
    std::string error;
    const std::optional<std::string> journal = readTextFile(files.journal, error);
    if (!journal) {
        err << "willowtide: cannot replay " << files.journal << ": " << error << '\n';
        return 2;
    }
    std::string why;
    const std::optional<Replayed> played = replayJournal(*journal, why);
    if (!played) {
        err << "willowtide: cannot replay " << files.journal << ": " << why << '\n';
        return 2;
    }
    EventLog log(out);
    const KeptCareer& c = played->career;
    for (const auto& [name, text] : c.fields) log.printText(name, text);
    log.printLines("History", c.history);
    for (const auto& command : c.mainScreen.commands) log.printFlag(command.name, command.enabled);

    // The whole career kept beside it, when it was kept where the journal
    // ends (a program killed after it has steps it does not hold).
    std::string unused;
    // A career file that is missing or cannot be read is no error: its message is dropped and the
    // status is 0.
    const std::optional<std::string> keptText =
        files.career.empty() ? std::nullopt : readTextFile(files.career, unused);
    if (!keptText) return 0;
    const std::optional<KeptCareer> kept = readKeptCareer(*keptText, why);
    if (!kept) {
        err << "willowtide: " << files.career << " cannot be compared: " << why << '\n';
        return 2;
    }
    // States from different steps would differ rightly, so they are not compared.
    if (kept->journal.steps != played->steps) {
        err << "willowtide: " << files.career << " was kept before the journal's last step; "
            << "the career stands as printed\n";
        return 0;
    }
    // Everything printed above is compared, and the days as well.
    const bool agrees = kept->fields == c.fields && kept->history == c.history &&
                        kept->days == c.days && kept->mainScreen.commands == c.mainScreen.commands;
    log.printFlag("agrees", agrees);
    if (!agrees)
        err << "willowtide: the journal does not end where " << files.career << " stands\n";
    return agrees ? 0 : 1;
}

}  // namespace wt

/*
 * Stands between the game and the disk. Most calls pack the disk's result into one string inside a
 * lambda, hand it to answer() and unpack what comes back, so a live result and a journaled one
 * pass through the same decoding. stamp() works on the journal directly and remembers the last
 * stamp of each path, because an unchanged one leaves no step. With neither a replay nor a sink,
 * calls go straight to the disk.
 */
#include "game/JournalFiles.h"

#include <cstdio>

#include "game/Game.h"

namespace wt {
namespace {

// Five numbers in a fixed order that stampOf must read back: device 1, inode 2, size 30, modified
// 4, changed 5 gives "1 2 30 4 5".
std::string stampText(const std::optional<FileSystem::Stamp>& s)
{
    if (!s) return "none";
    return std::to_string(s->device) + " " + std::to_string(s->inode) + " " +
           std::to_string(s->size) + " " + std::to_string(s->modified) + " " +
           std::to_string(s->changed);
}

std::optional<FileSystem::Stamp> stampOf(const std::string& text)
{
    // No stamp is a valid journaled answer, kept apart from text that does not yield five numbers,
    // which throws.
    if (text == "none") return std::nullopt;
    FileSystem::Stamp s;
    if (std::sscanf(text.c_str(), "%llu %llu %llu %lld %lld", &s.device, &s.inode, &s.size,
                    &s.modified, &s.changed) != 5)
        throw ReplayMismatch("the journal holds no stamp where the game looks at a file");
    return s;
}

// An answer that is a success (empty) or a reason.
bool succeeded(const std::string& answer, std::string& error)
{
    // Success leaves `error` as it was. Otherwise the first character is the mark outcome() put
    // there, so "!disk full" gives "disk full".
    if (answer.empty()) return true;
    error = answer.substr(1);
    return false;
}
// The "!" keeps a failure without a reason ("!") apart from success (empty).
std::string outcome(bool ok, const std::string& error) { return ok ? std::string() : "!" + error; }

bool yes(const std::string& answer) { return answer == "1"; }

}  // namespace

bool JournalFiles::passThrough() const
{
    const Journal& j = game_.journal();
    // Both conditions count: a replay without a sink must still take its answers from the journal.
    return !j.replaying() && !j.sink();
}

std::string JournalFiles::answer(const std::string& what, const std::function<std::string()>& ask)
{
    return game_.fromWorld(what, ask);
}

std::optional<std::string> JournalFiles::readAtMost(const std::string& path, std::size_t limit,
                                                    std::string& error)
{
    if (passThrough()) return disk_.read(path, error, limit);
    const std::string a = answer("read", [&] {
        std::string e;
        const auto text = disk_.read(path, e, limit);
        // The sign keeps an empty file ("+") apart from a failure with no reason ("-").
        return text ? "+" + *text : "-" + e;
    });
    if (a.empty() || (a[0] != '+' && a[0] != '-'))
        throw ReplayMismatch("the journal holds no file where the game reads " + path);
    if (a[0] == '+') return a.substr(1);
    error = a.substr(1);
    return std::nullopt;
}

bool JournalFiles::missing(const std::string& path)
{
    if (passThrough()) return disk_.missing(path);
    return yes(answer("missing", [&] { return disk_.missing(path) ? "1" : "0"; }));
}

std::optional<FileSystem::Stamp> JournalFiles::stamp(const std::string& path)
{
    if (passThrough()) return disk_.stamp(path);
    Journal& j = game_.journal();
    // Stamps remembered from before a new start may not be in the journal that follows it.
    // Forgetting them makes the next look at each path journal its stamp again, so a replay from
    // there finds one.
    if (j.epoch() != epoch_) {
        stamps_.clear();
        epoch_ = j.epoch();
    }
    const std::string what = "stamp";
    const auto known = stamps_.find(path);
    if (j.replaying()) {
        const Step& next = j.next();
        // An unchanged stamp left no step, so the next step is taken only if it is a stamp at this
        // very moment; any other stays queued for its own caller. With a stamp journaled at 500
        // and none at 520, a look at 520 returns the one from 500.
        if (next.kind == Step::Kind::World && next.what == what && next.at == game_.now())
            return stamps_[path] = stampOf(j.take().text);
        if (known == stamps_.end())
            throw ReplayMismatch("the journal holds no stamp where the game looks at " + path);
        return known->second;
    }
    const std::optional<Stamp> now = disk_.stamp(path);
    // A missing file is remembered as an empty stamp, so a file that vanishes or appears counts as
    // a change too.
    if (known == stamps_.end() || known->second != now) {
        j.record(
            {.kind = Step::Kind::World, .at = game_.now(), .text = stampText(now), .what = what});
        stamps_[path] = now;
    }
    return now;
}

bool JournalFiles::writeAtomically(const std::string& path, const std::string& contents,
                                   std::string& error)
{
    if (passThrough()) return disk_.writeAtomically(path, contents, error);
    // The lambda keeps the reason in its own string; it reaches `error` only through the answer,
    // so a replayed failure reads the same.
    return succeeded(answer("write",
                            [&] {
                                std::string e;
                                const bool ok = disk_.writeAtomically(path, contents, e);
                                return outcome(ok, e);
                            }),
                     error);
}

bool JournalFiles::exists(const std::string& path)
{
    if (passThrough()) return disk_.exists(path);
    return yes(answer("exists", [&] { return disk_.exists(path) ? "1" : "0"; }));
}

bool JournalFiles::rename(const std::string& from, const std::string& to, std::string& error)
{
    if (passThrough()) return disk_.rename(from, to, error);
    return succeeded(answer("rename",
                            [&] {
                                std::string e;
                                const bool ok = disk_.rename(from, to, e);
                                return outcome(ok, e);
                            }),
                     error);
}

void JournalFiles::removeLeftovers(const std::string& path)
{
    // Tidying changes nothing the game sees; a replay leaves the disk alone.
    if (!game_.journal().replaying()) disk_.removeLeftovers(path);
}

bool JournalFiles::makeFolders(const std::string& path, std::string& error)
{
    if (passThrough()) return disk_.makeFolders(path, error);
    return succeeded(answer("folders",
                            [&] {
                                std::string e;
                                const bool ok = disk_.makeFolders(path, e);
                                return outcome(ok, e);
                            }),
                     error);
}

}  // namespace wt

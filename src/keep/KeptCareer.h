#pragma once
// The kept career's file (career.json): the whole career at one moment, in
// one JSON document of our own, with a format version and a check over its
// content, so that a file changed by hand (or cut short) is refused instead
// of taken up. Between two such moments the career's journal keeps every
// step (JournalFile.h); the file says how far the journal had come.
//
// It holds every field of the sheet, hidden ones too, the History list,
// each played day's figures and what the player chose between them, which
// commands and timers of the main screen
// are enabled and how far each timer is from its next tick, the game's
// clock, how (and whether) the career ended, the career's seed and the
// chance source's state: a career taken up from it goes on with the same
// draws as one that was never left.
//
// The reader takes every earlier version of the file: each version's
// changes are a row of the migration table, run in order. A field, command
// or timer the file does not name takes the value a new career has; one it
// names that this version does not know (a newer version's) is kept and
// written back as it was.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "career/Outcome.h"
#include "game/Game.h"

namespace wt {

// How far a career's journal had come: its bytes and steps so far, and the
// check of its last line, from which the next line's check goes on.
struct JournalMark {
    std::uint64_t bytes = 0;
    std::uint64_t steps = 0;
    std::string check;
    bool operator==(const JournalMark&) const = default;
};

struct KeptCareer {
    // Every field of the sheet by its name, in the sheet's order.
    std::vector<std::pair<std::string, std::string>> fields;
    std::vector<std::string> history;
    std::vector<DayFigures> days;
    Choices choices;
    Game::ScreenState mainScreen;
    bool ended = false;
    bool retired = false;
    bool shown = true;  // the main screen was shown: CONTINUE shows it first
    std::optional<EndOfCareer> end;
    std::uint64_t seed = 0;
    std::string chance;      // the chance source's state, as Chance::state() gives it
    std::int64_t clock = 0;  // the game's clock, in ms
    // The journal that goes on from here: its career's name, and how far it
    // had come. An empty name: no journal (a file kept before journals).
    std::string career;
    JournalMark journal;
    // What a newer version wrote that this one does not know, as JSON
    // texts by name: written back untouched.
    struct Unknown {
        std::vector<std::pair<std::string, std::string>> members, fields, commands, timers;
        bool operator==(const Unknown&) const = default;
    } unknown;

    bool operator==(const KeptCareer&) const;
};

inline constexpr int kKeptCareerVersion = 2;

// A migration row: what the file's version `to` changed from the one
// before it. The reader runs the rows past the file's own version.
struct KeptMigration {
    int to;
    const char* what;
};
const std::vector<KeptMigration>& keptMigrations();

// The bounds a kept file is held to before anything else is read: a real
// one is a few levels deep, with a History a line or two a match day.
inline constexpr int kKeptDepth = 16;
inline constexpr std::size_t kHistoryLines = 100'000;
inline constexpr std::size_t kHistoryLineBytes = 65'536;
// The latest moment of the game's clock a kept file may name (a century, in
// ms): a real career's clock is the time it was played; the timers' sums
// past a clock at the end of the 64-bit range would overflow.
inline constexpr std::int64_t kLatestClock = 36'525LL * 24 * 3600 * 1000;

// The career the game holds now (its main screen must exist).
KeptCareer captureCareer(const Game& game);
// Puts a kept career onto a game whose main screen does not exist yet: the
// game's clock moves on to the kept moment, and the screen is created as it
// was left, without a new career's set-up. A copy without a chance state
// (the outlook's) leaves the game's chance source as it is.
void restoreCareer(Game& game, const KeptCareer& career);

// The file's text.
std::string keptText(const KeptCareer& career);
// The career a file's text holds, checked against the game's own names (the
// sheet's fields, the main screen's commands and timers); nullopt with the
// reason in `why` ("it has been changed outside the game").
std::optional<KeptCareer> readKept(std::string_view text, const Game& game, std::string& why);

// The day figures a History tells of (a file kept before the game kept
// them): each "N: NAME scored S (B)" line, with its injury line's event.
std::vector<DayFigures> daysFromHistory(const std::vector<std::string>& history);

// The deepest nesting of brackets in a JSON text, counted without parsing
// it (strings skipped), and stopping once it passes `limit`.
int jsonDepth(std::string_view text, int limit);

}  // namespace wt

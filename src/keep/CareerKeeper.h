#pragma once
// Keeps the career between runs of the program, in one file of the data
// folder (career.json beside the record book).
//
// When it writes: whenever the game comes to rest (a command, a typed text,
// a close or a timer's rule has finished its work) and the career changed
// since the last write: a field or a History line, a command or timer
// switched, the main screen shown or hidden, the career's end. An idle game
// writes nothing, though its scandal rule draws every 300 ms without
// changing anything: those draws (and the timers' phases) go to the file
// with the next real change and when the program closes. Every write
// replaces the file atomically, so a crash leaves the last career kept, or
// the one before.
//
// What the start panel offers: CONTINUE while a kept career that has not
// ended waits (it shows the main screen exactly as it was left); BEGIN then
// asks once whether to start a new career in its place. A kept file that
// cannot be read or fails its check is refused with one message and moved
// aside (never deleted), and the game starts as if there were none.
#include <optional>
#include <string>

#include "keep/KeptCareer.h"

namespace wt {

class Game;

// The kept career's place: career.json in the data folder; empty when no
// data folder is known.
std::string keptCareerPath();

class CareerKeeper {
public:
    CareerKeeper(Game& game, std::string path);

    // The program shows its start panel: looks for a career kept by an
    // earlier run.
    void start();
    // The program closes: keeps the career as it stands, idle draws and
    // timers' phases included, unless a command is half-way through its
    // work (then the last career kept at rest stands).
    void close();

    // CONTINUE on the start panel.
    void continueCareer(Game& game);
    // BEGIN on the start panel: asks first while a kept career waits.
    void begin(Game& game);
    // Runs whenever the game comes to rest.
    void atRest(Game& game);

    static const char* const kReplaceQuestion;

private:
    void refuse(const std::string& why);
    void keep(Game& game, bool evenIfOnlyDrawsMoved);

    Game& game_;
    std::string path_;
    std::optional<KeptCareer> waiting_;  // read at start, not yet taken up
    bool keeping_ = true;                // false once a refused file could not be moved aside
    bool failureTold_ = false;           // a failing write is told once until one succeeds
    std::uint64_t seenChanges_ = ~std::uint64_t{0};
    std::uint64_t seenFlags_ = ~std::uint64_t{0};
    std::optional<KeptCareer> written_;  // what the file holds, as last written or read
};

}  // namespace wt

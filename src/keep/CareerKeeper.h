#pragma once
// Keeps the career between runs of the program, in the data folder beside
// the record book: its journal (career.journal), grown by one line a step
// as the career is played, and the whole career now and then (career.json).
//
// A step is journaled before it acts, and made safe from a crash before the
// game shows the person anything: whatever closes the game, CONTINUE finds
// every step the person saw the outcome of. It takes the career up from the
// whole career last kept and plays the journal's later steps again, so a
// match day the game was closed in the middle of comes back to the same
// score and event, with the boxes already answered answered as before and
// the others shown again. The whole career is kept when the program closes
// at rest and, while it is played, at a rest once the journal since has
// grown to half the kept career's size: keeping costs about the same on
// the tenth match day and the ten-thousandth. An idle game writes nothing.
//
// One program keeps a career at a time: the first holds a lock on
// career.lock; a second asks whether to take the career over (the first
// then stops keeping it and says so when it next acts) or to play on
// without keeping.
//
// What the start panel offers: CONTINUE while a kept career waits (an ended
// one too, to be looked at and its card exported); BEGIN then asks first
// whether to start a new career in its place (not for an ended one). A
// career replaced by a new one is kept one level back (career-previous.*),
// and PREVIOUS CAREER takes it up again, putting the other in its place. A
// kept file that cannot be read or fails its check is refused with one
// message and moved aside (never deleted), and the game starts as if there
// were none.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "game/FileSystem.h"
#include "game/Journal.h"
#include "keep/JournalFile.h"
#include "keep/KeptCareer.h"

namespace wt {

class Game;

// The kept career's place: career.json in the data folder; empty when no
// data folder is known.
std::string keptCareerPath();

// A kept career's start and the journaled steps that follow it.
struct KeptStart {
    JournalStart start;  // where its journal begins
    // The whole career last kept, or none (a journal begun but not kept
    // whole yet): the steps then follow the journal's start.
    std::optional<KeptCareer> kept;
    std::deque<Step> steps;
    JournalMark end;        // where the journal's whole lines end
    JournalMark startMark;  // and where its head ends
    // The career the steps go on from: the whole career last kept, else
    // the one the journal itself began from (a career kept before journals,
    // whose own file is gone); none when the journal began with BEGIN.
    const KeptCareer* from() const { return kept ? &*kept : start.kept ? &*start.kept : nullptr; }
    bool ended() const { return from() && from()->ended; }
};

// How far past the career's kept moment CONTINUE plays its journal again
// (a day of the game's clock): the whole career is kept at every close, as
// the journal grows, and at the first step an hour after it was last kept,
// so only a game left a day with nothing that counts and killed inside the
// press that follows has later steps; they are not played, as steps that do
// not fit are not.
inline constexpr std::int64_t kLongestReplay = 24LL * 3600 * 1000;

// Plays a kept career's steps on a game of its own, to see that they fit
// before the real game plays them: nullopt when they do, else why not. The
// composition root makes that game.
using Rehearsal = std::function<std::optional<std::string>(const KeptStart&)>;

class CareerKeeper {
public:
    CareerKeeper(Game& game, FileSystem& disk, std::string path, Rehearsal rehearsal = {},
                 bool syncSteps = true);
    ~CareerKeeper();

    // The program shows its start panel: looks for a career kept by an
    // earlier run, and for another program keeping it now.
    void start();
    // The program closes: at rest, the whole career is kept; in the middle
    // of a step, the journal already holds all there is.
    void close();

    // CONTINUE on the start panel; played again from a journal, it shows
    // the main screen if the career is not on it.
    void continueCareer(Game& game);
    // BEGIN on the start panel: asks first while a kept career waits.
    void begin(Game& game);
    // NEW CAREER: the career that ended is kept one level back.
    void newCareer(Game& game);
    // PREVIOUS CAREER: the career kept one level back is taken up again.
    void previousCareer(Game& game);
    // Runs whenever the game comes to rest.
    void atRest(Game& game);

    static const char* const kReplaceQuestion;
    static const char* const kOpenElsewhere;
    static const char* const kTakenOver;
    static const char* const kPreviousQuestion;

private:
    class Writer;
    struct Files;

    std::optional<KeptStart> read(const std::string& career, const std::string& journal);
    void refuse(const std::string& path, const std::string& why);
    void offer(Game& game);
    bool quiet(const Game& game) const;
    // Starts the journal of a career that begins now.
    void beginJournal(Game& game);
    // The journal goes on from where a kept career's ends.
    bool resumeJournal(Game& game, const KeptStart& kept);
    void stopJournal(Game& game);
    // Keeps the whole career (after a Quit step when the program closes).
    void keepWhole(Game& game, bool quitting);
    // career.* becomes career-previous.*, replacing what was there.
    void putAside();
    bool owner();
    // Looks at career.lock now and then while the career is played: a
    // program that took it over is found out when this one next acts.
    void checkOwner(Game& game);
    void writeFailed(Game& game, const std::string& path, const std::string& error);

    Game& game_;
    FileSystem& disk_;
    std::string path_;
    std::unique_ptr<Files> files_;
    Rehearsal rehearsal_;
    std::optional<KeptStart> waiting_;  // read at start, not yet taken up
    bool previousKept_ = false;
    bool keeping_ = true;       // false: refused files left in place, or another program keeps it
    bool failureTold_ = false;  // a failing write is told once until one succeeds
    bool takenOver_ = false;    // another program took the career over
    bool takenOverTold_ = false;
    bool syncSteps_;
    std::int64_t ownerSeenAt_ = -1;  // the clock when career.lock was last looked at
    bool fork_ = false;              // taken over: the journal goes on in a copy of its own
    std::unique_ptr<FileSystem::Claim> claim_;
    std::string token_;  // this program's name in career.lock
    std::unique_ptr<Writer> writer_;
    std::string career_;  // the name of the career the journal keeps
    // What a newer version kept with the career: written back with it.
    KeptCareer::Unknown unknown_;
    std::uint64_t keptBytes_ = 0;  // the whole career's size when last kept
    JournalMark keptMark_;         // and how far the journal had come then
    std::int64_t keptAt_ = 0;      // and the game's clock then
    bool wholeDue_ = false;        // the career is not kept whole yet
    bool open_ = false;            // this program plays a career it keeps
};

}  // namespace wt

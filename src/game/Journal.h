#pragma once
// A career's journal: every call in (a click, a typed text, a window's own
// close control, and a script's ticks, seeds and rolls) and every answer the
// game took from outside itself (a person's answer to a box, what a file
// held, how a mail went), each at the moment of the game's clock it came.
//
// It is what makes a career a promise: a match day's outcome is fixed the
// moment its click is journaled, and the same journal played again from the
// same start gives the same game, draw for draw. CONTINUE after a kill plays
// the journal's last steps again, so the press that was half-way through
// comes back to the same score and event, its boxes already answered
// answered as before, and the rest shown again.
//
// The game records every step into its journal as it goes (the journal
// hands them to its sink, which keeps them); while steps wait to be played
// again, the game takes its answers from them instead of asking anyone.
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

#include "game/Control.h"

namespace wt {

struct Step {
    enum class Kind : std::uint8_t {
        // Calls in.
        Click,  // control
        Type,   // control, text
        Close,  // control.form: the window's own close control
        Tick,   // control: the timer (its screen and name), delivered by a host
        Seed,   // number: the chance source seeded afresh (scripts)
        Roll,   // number: a draw's outcome queued (scripts)
        // Answers to the game's calls out.
        Ok,      // a message or a text read and closed
        Yes,     // a question
        No,      //
        Text,    // text: an input box's typed answer
        Cancel,  // an input box or file dialog cancelled
        File,    // text: the path chosen in a file dialog
        World,   // what = its kind ("read", "write", "stamp", "mail" ...), text = the answer
        // Where a program ended or took the career up again.
        Quit,  // the program closed here, at rest
        Run,   // a program took the career up again here (CONTINUE)
        Mark,  // the clock had come this far (a page put out of sight may not come back)
    };
    Kind kind = Kind::Click;
    std::int64_t at = 0;      // the game's clock, in ms
    Control control{};        // Click, Type, Close, Tick
    std::string text{};       // Type, Text, File, World
    std::string what{};       // World: what was asked ("read /path", "mail" ...)
    std::int64_t number = 0;  // Seed, Roll

    bool callIn() const { return kind <= Kind::Roll; }
    bool operator==(const Step& other) const;
};

// Playing a journal again met a step that is not what the game does at that
// point: the journal is not this game's, or it was changed.
struct ReplayMismatch : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A game that only plays a journal again asked for more than it holds: the
// career is played as far as it was.
struct JournalEnded : std::runtime_error {
    JournalEnded() : std::runtime_error("the journal ends here") {}
};

class Journal {
public:
    // Where recorded steps go: the kept career's file, a test's list.
    class Sink {
    public:
        virtual ~Sink() = default;
        virtual void append(const Step& step) = 0;
        // The game is about to show something to the person, or has come to
        // rest: what was appended must be safe from a crash from now on.
        virtual void sync() {}
    };

    // Steps are recorded into `sink` from now on (nullptr: nowhere).
    void recordInto(Sink* sink)
    {
        sink_ = sink;
        ++epoch_;
    }
    Sink* sink() const { return sink_; }
    // A step happened; recorded unless it is one being played again.
    void record(const Step& step)
    {
        if (!sink_ || !pending_.empty()) return;
        if (held_) {
            sink_->append(*held_);
            held_.reset();
        }
        sink_->append(step);
    }
    // A step that counts only if something comes of it (a host's tick to a
    // rule that may find nothing to do): held back, written before the next
    // step recorded, and kept or dropped when its call is over.
    void recordIfItCounts(const Step& step)
    {
        if (sink_ && pending_.empty()) held_ = step;
    }
    void settle(bool counted)
    {
        if (held_ && counted) record(*held_);
        held_.reset();
    }
    void sync()
    {
        if (sink_ && pending_.empty()) sink_->sync();
    }

    // Steps to play again, in order: until they are all taken, the game's
    // answers come from them.
    void replay(std::deque<Step> steps)
    {
        pending_ = std::move(steps);
        ++epoch_;
    }
    bool replaying() const { return !pending_.empty(); }
    // How many steps still wait to be played again.
    std::uint64_t left() const { return pending_.size(); }
    const Step& next() const { return pending_.front(); }
    Step take()
    {
        Step s = std::move(pending_.front());
        pending_.pop_front();
        return s;
    }
    void abandon() { pending_.clear(); }

    // Moves each time the journal starts afresh: recording begins, a replay
    // begins, or the career is kept whole (a later replay starts there).
    // What a recorder leaves out because it was journaled already (an
    // unchanged stamp) is journaled again after a new start.
    std::uint64_t epoch() const { return epoch_; }
    void startAfresh() { ++epoch_; }

private:
    Sink* sink_ = nullptr;
    std::optional<Step> held_;
    std::deque<Step> pending_;
    std::uint64_t epoch_ = 0;
};

const char* stepKindName(Step::Kind kind);

}  // namespace wt

#pragma once
// The game: all state, and the one way in for the hosts. Hosts drive it
// through calls in (click, setText, close, the timers' ticks) and answer its
// calls out (Host). The composition root installs its screens; the game
// itself knows them only as screens. No Qt and no global state: two games
// can live side by side in one test.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Element.h"
#include "game/FileSystem.h"
#include "game/Forms.h"
#include "game/Host.h"
#include "game/Journal.h"
#include "game/Scheduler.h"
#include "game/Screen.h"
#include "game/Timers.h"
#include "sheet/Chance.h"
#include "sheet/PlayerSheet.h"

namespace wt {

class JournalFiles;
class Relay;

class Game {
public:
    Game(Host& host, FileSystem& files);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // ---- Assembly (the composition root) ---------------------------------
    // Takes the screen of its form; its timers join the timer table after
    // those of the screens installed before it. Every command must have its
    // handler by then.
    Screen& install(std::unique_ptr<Screen> screen);

    // ---- Calls in --------------------------------------------------------
    using Outcome = wt::Outcome;
    // A click on a command or clickable label. Only controls of the screen
    // on top (the start panel when nothing else is shown) can be reached; a
    // disabled command does nothing, and a command not offered now cannot
    // be pressed at all (Hidden).
    Outcome click(Control control);
    // Text typed into a box (cut to the box's length) or, for scripts that
    // prepare a player, written into a label of an existing screen.
    Outcome setText(Control control, std::string text);
    // The same by the game's own names ("Form1.Command3", a bare name being
    // the main screen's), as scripts and tests write them.
    Outcome click(std::string_view name);
    Outcome setText(std::string_view name, std::string text);
    // The control a game's name stands for, or nullopt when no screen has it.
    std::optional<Control> control(std::string_view name) const;
    // What a click, or text typed, would come to now, without doing it.
    Outcome clickable(Control control) const;
    Outcome typable(Control control) const;
    // The window's own close control.
    void close(FormId form);
    // One tick to a timer, delivered only if it is enabled, not running and
    // no box is open.
    void tick(TimerId timer);

    // ---- Time ------------------------------------------------------------
    std::int64_t now() const { return timers_.now(); }
    // Virtual clock: every enabled timer ticks at its interval up to target,
    // timers due in the same millisecond in creation order.
    void advanceTo(std::int64_t target);
    // Real clock (desktop): each due timer once; a reactive rule only when
    // something changed since its last tick.
    void runDue(std::int64_t now);
    // When runDue next has work, or nullopt when only a change (or a box
    // being answered) can wake it.
    std::optional<std::int64_t> nextWake() const;
    // True while a message box, question, input box, file dialog or text to
    // read is open.
    // No timer's rule runs then: the person reads the outcomes in the order
    // they happened, and a rule held back runs once when the box is answered.
    // Modal screens are no boxes: their timers go on.
    bool boxOpen() const { return boxesOpen_ > 0; }

    // ---- State -----------------------------------------------------------
    PlayerSheet& sheet() { return sheet_; }
    const PlayerSheet& sheet() const { return sheet_; }
    Chance& chance() { return chance_; }
    const Chance& chance() const { return chance_; }
    // Every file the handlers and rules touch goes through here (and
    // through the journal: see JournalFiles).
    FileSystem& files();
    // Every call in and every answer from outside, as it comes.
    Journal& journal() { return journal_; }
    const Journal& journal() const { return journal_; }
    std::uint64_t changes() const { return changes_; }
    // Moves whenever a command or timer is enabled or disabled, a command
    // comes or goes, or a screen is shown, hidden, restored or discarded.
    std::uint64_t flagChanges() const { return flagChanges_; }

    // ---- Rest ------------------------------------------------------------
    // The game is at rest when no handler or rule is half-way through its
    // work: every call in has returned, or waits in a screen that it opened
    // as its whole work (BEGIN waiting in the main screen). A state seen at
    // rest is one the person could leave the game in; a match day waiting
    // in its chart is not.
    bool atRest() const { return busy_ == 0; }
    // Runs each time the game comes to rest: when a call in returns, and
    // when a screen opened as a call's whole work is shown. A listener is
    // not told again of a rest that its own calls bring about.
    void whenAtRest(std::function<void(Game&)> listener);
    // Runs f as the whole work of the call that asks for it, as a command
    // whose work is to show a screen rests while it is shown: the calls f
    // makes come to rest as calls from the top would (CONTINUE playing the
    // journal's presses of the start panel and the main screen).
    template <class F>
    void restWhile(F&& f)
    {
        const bool rests = busy_ > 0;
        if (rests && --busy_ == 0) rest();
        try {
            f();
        } catch (...) {
            if (rests) ++busy_;
            throw;
        }
        if (rests) ++busy_;
    }

    Screen& screen(FormId form)
    {
        if (Screen* s = screens_[slot(form)].get()) return *s;
        noScreen(form);
    }
    const Screen& screen(FormId form) const { return const_cast<Game*>(this)->screen(form); }
    bool created(FormId form) const;
    bool shown(FormId form) const;
    // The screen the person can reach: the top of the modal stack.
    FormId activeForm() const;

    // "Form2.score1", or a bare name for Form1's element; null when there is
    // no such element.
    const Element* find(std::string_view control) const;
    Element* find(std::string_view control);
    // The text of a label or box, or nullopt.
    std::optional<std::string> text(std::string_view control) const;

    bool timerEnabled(TimerId timer) const { return timers_.enabled(timer); }
    FormId timerForm(TimerId timer) const { return timers_.form(timer); }
    const char* timerName(TimerId timer) const { return timers_.def(timer).name; }
    bool timerRunning(TimerId timer) const { return timers_.running(timer); }
    bool commandEnabled(std::string_view control) const;
    bool commandEnabled(Control command) const;
    // Whether a command is offered now (shown on its screen).
    bool commandShown(Control command) const;
    bool commandShown(std::string_view control) const;

    // Which commands of a screen are enabled and where each of its timers
    // stands: enough for a later game to take the screen up as it was.
    struct ScreenState {
        struct CommandFlag {
            std::string name;
            bool enabled;
            bool operator==(const CommandFlag&) const = default;
        };
        struct TimerPhase {
            std::string name;
            bool enabled;
            std::int64_t dueIn;  // ms to its next tick, 0 to its interval
            bool operator==(const TimerPhase&) const = default;
        };
        std::vector<CommandFlag> commands;
        std::vector<TimerPhase> timers;
        bool operator==(const ScreenState&) const = default;
    };
    // The screen must exist.
    ScreenState screenState(FormId form) const;

    // ---- Services for handlers and rules --------------------------------
    void message(const std::string& text, std::string_view title = kProgramTitle,
                 Icon icon = Icon::None);
    // Enter answers a question with its default: No wherever Yes destroys
    // something or can end the career.
    bool ask(const std::string& text, std::string_view title = kProgramTitle,
             Default answer = Default::Yes);
    // The typed text; empty on Cancel, as the input box gives it.
    std::string input(const std::string& prompt, std::string_view title = kProgramTitle);
    std::optional<std::string> inputOrCancel(const std::string& prompt,
                                             std::string_view title = kProgramTitle);
    std::optional<std::string> chooseFile(FileMode mode, const std::string& title,
                                          const std::string& pattern);
    void beep();
    // A longer text to read, with its title (the help).
    void showText(const std::string& title, const std::string& text);
    // Runs a long job that asks the world outside (a mail send) and returns
    // its answer. The host may run it away from the person's thread and keep
    // its windows drawn (and the timers ticking) meanwhile; the job must not
    // call back into the game. The journal keeps the answer and the moment it
    // came: played again, the job is not run, and the answer comes at the
    // same moment. `what` names the question ("mail").
    std::string fromOutside(const std::string& status, const std::string& what,
                            const std::function<std::string()>& job);
    // The same for an answer that takes no time (what the disk says).
    std::string fromWorld(const std::string& what, const std::function<std::string()>& ask);
    // Plays the next journaled step that waits to be played again: a call
    // in at its moment (the clock first moves on to it), or the clock moved
    // on to where a timer's rule takes the answer that waits. False when
    // none waits. Throws ReplayMismatch when the step does not fit the game.
    bool replayStep();
    // Creates the screen on its first showing (running its set-up), then shows
    // it modally and returns once it is hidden or closed. A set-up that hides
    // its screen ends the showing before it starts.
    void showModal(FormId form);
    // showModal as the whole work of the command that asks (BEGIN, RECORDS,
    // INTERNET): while the screen is shown, that command rests.
    void openScreen(FormId form);
    // Creates a screen that does not exist yet without its set-up, its
    // commands and timers as an earlier game left them; showing it then
    // shows it as it is. A name the screen does not have is a logic_error.
    void restoreScreen(FormId form, const ScreenState& state);
    // Discards a screen that is not shown, as its close control would: its
    // timers stop, and its next showing builds it anew with its set-up.
    void discard(FormId form);
    void hide(FormId form);
    // Enables or disables a command. A command the screen does not have is a
    // programming error (std::logic_error), never a silent no-op.
    void setEnabled(Control command, bool enabled);
    // Offers a command or takes it away (see Command::visible).
    void setVisible(Control command, bool visible);
    void setTimerEnabled(TimerId timer, bool enabled);
    void appendHistory(std::string line) { sheet_.appendHistory(std::move(line)); }

private:
    friend class Scheduler;  // a timer's tick is a call in

    // Runs one call in: the game is busy until it returns.
    template <class F>
    void asCall(F&& f)
    {
        ++busy_;
        try {
            f();
        } catch (...) {
            --busy_;
            throw;
        }
        --busy_;
        if (busy_ == 0) rest();
    }
    void rest();
    void show(FormId form, bool wholeWork);
    // The screen is gone: its timers stop and it is as a new one.
    void drop(FormId form);

    struct FormState {
        bool created = false;
        bool shown = false;
    };
    struct Address {
        FormId form;
        Element* element;  // null when the screen has no such element
    };
    // "Form.Name" (a bare name is the main screen's); nullopt for an unknown form.
    std::optional<Address> resolve(std::string_view control) const;
    // Counts a box as open for as long as it lives.
    class BoxOpen;
    Element& command(Control command);
    [[noreturn]] void noScreen(FormId form) const;
    // Commands the rules name, found once and kept by the address of their
    // name, which is a literal: a small table where each name has one place
    // (two names on the same place only cost a look-up again).
    struct KnownCommand {
        const char* name = nullptr;
        FormId form{};
        std::size_t element = 0;
    };
    std::array<KnownCommand, 32> knownCommands_{};
    std::size_t slot(FormId form) const { return static_cast<std::size_t>(form); }

    Host& outer_;  // the real host
    std::unique_ptr<Relay> relay_;
    Host& host_;  // the relay: the real host, or the journal while it is played again
    Journal journal_;
    std::unique_ptr<JournalFiles> files_;
    std::uint64_t changes_ = 0;
    std::uint64_t flagChanges_ = 0;
    int busy_ = 0;
    bool telling_ = false;  // rest listeners are running
    std::vector<std::function<void(Game&)>> restListeners_;
    Chance chance_;
    PlayerSheet sheet_{&changes_};
    std::array<std::unique_ptr<Screen>, kFormCount> screens_;
    std::array<FormState, kFormCount> forms_{};
    std::vector<FormId> modalStack_;
    std::optional<FormId> settingUp_;
    bool setUpHid_ = false;
    int boxesOpen_ = 0;
    Scheduler timers_;
};

}  // namespace wt

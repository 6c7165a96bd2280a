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
#include "game/Scheduler.h"
#include "game/Screen.h"
#include "game/Timers.h"
#include "sheet/Chance.h"
#include "sheet/PlayerSheet.h"

namespace wt {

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
    enum class Outcome { Done, Unknown, Unreachable, Disabled, NotText };
    // A click on "Form.Control" (a bare name means Form1's). Only controls of
    // the screen on top (the start panel when nothing else is shown) can be
    // reached; a disabled command does nothing.
    Outcome click(std::string_view control);
    // Text typed into a box (cut to the box's length) or, for scripts that
    // prepare a player, written into a label of an existing screen.
    Outcome setText(std::string_view control, std::string text);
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
    // True while a message box, question, input box or file dialog is open.
    // No timer's rule runs then: the person reads the outcomes in the order
    // they happened, and a rule held back runs once when the box is answered.
    // Modal screens are no boxes: their timers go on.
    bool boxOpen() const { return boxesOpen_ > 0; }

    // ---- State -----------------------------------------------------------
    PlayerSheet& sheet() { return sheet_; }
    const PlayerSheet& sheet() const { return sheet_; }
    Chance& chance() { return chance_; }
    Host& host() { return host_; }
    // Every file goes through here.
    FileSystem& files() { return files_; }
    std::uint64_t changes() const { return changes_; }
    std::uint64_t* changeCounter() { return &changes_; }

    Screen& screen(FormId form);
    const Screen& screen(FormId form) const;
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
    bool timerRunning(TimerId timer) const { return timers_.running(timer); }
    bool commandEnabled(std::string_view control) const;
    bool commandEnabled(Control command) const;

    // ---- Services for handlers and rules --------------------------------
    void message(const std::string& text, std::string_view title = kProgramTitle,
                 Icon icon = Icon::None);
    bool ask(const std::string& text, std::string_view title = kProgramTitle);
    // The typed text; empty on Cancel, as the input box gives it.
    std::string input(const std::string& prompt, std::string_view title = kProgramTitle);
    std::optional<std::string> inputOrCancel(const std::string& prompt,
                                             std::string_view title = kProgramTitle);
    std::optional<std::string> chooseFile(FileMode mode, const std::string& title,
                                          const std::string& pattern);
    void beep();
    // Runs a long job (a mail send) and returns when it is done. The host may
    // run it away from the person's thread and keep its windows drawn
    // meanwhile; the job must not call back into the game.
    void wait(const std::string& status, const std::function<void()>& job);
    // Creates the screen on its first showing (running its set-up), then shows
    // it modally and returns once it is hidden or closed. A set-up that hides
    // its screen ends the showing before it starts.
    void showModal(FormId form);
    void hide(FormId form);
    // Enables or disables a command. A command the screen does not have is a
    // programming error (std::logic_error), never a silent no-op.
    void setEnabled(Control command, bool enabled);
    void setTimerEnabled(TimerId timer, bool enabled);
    void appendHistory(std::string line) { sheet_.appendHistory(std::move(line)); }

private:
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
    std::size_t slot(FormId form) const { return static_cast<std::size_t>(form); }

    Host& host_;
    FileSystem& files_;
    std::uint64_t changes_ = 0;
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

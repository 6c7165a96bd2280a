#pragma once
// The game as a host sees it: the calls in (clicks, typed text, the
// window's close control, the clock) and what its windows show (the
// screens, their elements and flags, the History). Hosts hold a Front; the
// handlers and rules hold the Game itself. The timer table, the chance
// source and the sheet's insides are not in a host's view.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Control.h"
#include "game/Element.h"
#include "game/Forms.h"
#include "game/Timers.h"

namespace wt {

class Game;
class Screen;

class Front {
public:
    explicit Front(Game& game) : game_(game) {}

    // ---- Calls in: each at the present moment of the game's clock --------
    Outcome click(Control control);
    Outcome setText(Control control, std::string text);
    // The window's own close control.
    void close(FormId form);
    // One tick to a timer outside the clock (the desktop's watch on the
    // record book's file, a script's tick): delivered only if it is enabled,
    // not running and no box is open.
    void tick(TimerId timer);
    // The game's clock moves on to `moment` (in ms): every enabled timer
    // ticks at its interval on the way, timers due in the same millisecond
    // in the order the screens declare them. The clock never goes back.
    void advanceTo(std::int64_t moment);
    std::int64_t now() const;
    // When the clock next has work for a rule, or nullopt when only a call
    // in (or a box being answered) can give it some: a host sleeps till then.
    std::optional<std::int64_t> nextWake() const;
    // A box (message, question, input, file dialog, text) is open: no rule
    // runs until it is answered.
    bool boxOpen() const;

    // ---- What the windows show ---------------------------------------
    const Screen& screen(FormId form) const;
    // A control the screen declares; a name it does not have is a
    // programming error (std::logic_error), so a window built with a wrong
    // name fails when it is built rather than showing a blank control.
    const Element& element(Control control) const;
    std::string text(Control control) const;
    // A command can be pressed: it is offered and enabled.
    bool pressable(Control control) const;
    bool enabled(Control control) const;
    bool offered(Control control) const;
    bool timerEnabled(TimerId timer) const;
    bool shown(FormId form) const;
    bool created(FormId form) const;
    // The screen in front: the top of the modal stack, or the start panel.
    FormId activeForm() const;
    const std::vector<std::string>& history() const;
    // Moves whenever a text changes; flagChanges whenever a command or
    // timer is switched, a command offered or taken away, or a screen shown,
    // hidden or discarded. A view redraws only when one of them moved.
    std::uint64_t changes() const;
    std::uint64_t flagChanges() const;

    // ---- The game's own names, for scripts and strategies -------------
    // "Form1.Command3" (a bare name is the main screen's).
    std::optional<Control> control(std::string_view name) const;

    // The host may go away without a word (a page put out of sight is often
    // never seen again): the journal keeps how far the clock had come, so a
    // career taken up again goes on from this moment, its idle draws and
    // its timers where they were.
    void mark();

    // The chance source starts afresh from a seed (--seed, ?seed=N, a
    // script's seed), and a script queues the outcome of the next draw.
    void seed(std::uint64_t seed);
    void roll(int outcome);

private:
    Game& game_;
};

}  // namespace wt

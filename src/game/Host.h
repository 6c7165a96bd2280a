#pragma once
// Calls out: everything the game needs from whoever shows it. The desktop
// program answers with real Qt boxes and windows, the scripted player from
// its script. Every call comes from the game's one thread and returns only
// when the person (or the script) has answered.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "game/Control.h"
#include "game/Forms.h"

namespace wt {

enum class Icon { None, Error };
enum class FileMode { Open, Save };
// The button a question's Enter presses. No wherever Yes destroys
// something or can end the career.
enum class Default { Yes, No };

class Host {
public:
    virtual ~Host() = default;

    // A message box with OK alone.
    virtual void message(const std::string& text, const std::string& title, Icon icon) = 0;
    // A Yes/No question; true for Yes.
    virtual bool question(const std::string& text, const std::string& title, Default answer) = 0;
    // One line of text; nullopt on Cancel.
    virtual std::optional<std::string> input(const std::string& prompt,
                                             const std::string& title) = 0;
    // Open or save dialog; the chosen path, or nullopt on Cancel.
    virtual std::optional<std::string> chooseFile(FileMode mode, const std::string& title,
                                                  const std::string& pattern) = 0;
    virtual void beep() = 0;
    // A longer text to read (the help), in a window of its own; returns once
    // the person has closed it. By default a message box with OK.
    virtual void showText(const std::string& title, const std::string& text)
    {
        message(text, title, Icon::None);
    }
    // Runs a long job and returns when it is done; `status` says what the
    // person waits for ("Sending..."). By default the job runs right here.
    // A host with windows may run it on another thread and keep drawing
    // (and ticking the timers) meanwhile, taking no input; the job never
    // calls into the game.
    virtual void wait(const std::string& /*status*/, const std::function<void()>& job) { job(); }
    // The present moment of a host that runs on a real clock, in the game's
    // milliseconds: after every call out that waited for the person or the
    // world, the game's clock moves on to it (the journal keeps that moment,
    // so a replay finds its timers where they were). nullopt for a host whose
    // clock moves only when it says so (the scripted player, the simulator):
    // its boxes take no time.
    virtual std::optional<std::int64_t> moment() { return std::nullopt; }
    // Shows the form modally; returns once the game no longer shows it
    // (hidden by a command or a rule, or closed by the person).
    virtual void runModal(FormId form) = 0;

    // Notifications, for views and the script's log.
    virtual void formShown(FormId) {}
    virtual void formHidden(FormId) {}
    virtual void formClosed(FormId) {}
    virtual void historyAppended(const std::string&) {}
    // A command or timer was enabled or disabled.
    virtual void enabledChanged(Control /*control*/, bool /*value*/) {}
    // A command offered only at times came or went (the start panel's CONTINUE).
    virtual void visibleChanged(Control /*control*/, bool /*value*/) {}
    // A screen that was not shown was discarded (a new career starts afresh);
    // the next showing builds it anew.
    virtual void formDiscarded(FormId) {}
};

}  // namespace wt

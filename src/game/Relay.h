#pragma once
// The host the game talks to: the real host, with the journal between them.
// Live, every answer the real host gives is journaled at the moment it came
// (the game's clock first moves on to the host's present moment). While
// journaled steps are played again, the answers come from them instead, the
// clock moves to the moment each came, and the real host hears nothing of
// what happens: the person has seen it already. A modal screen shown then
// takes its calls in from the journal, and goes on under the real host once
// the journal has none left.
#include "game/Host.h"
#include "game/Journal.h"

namespace wt {

class Game;

class Relay : public Host {
public:
    Relay(Game& game, Host& outer) : game_(game), outer_(outer) {}

    void message(const std::string& text, const std::string& title, Icon icon) override;
    bool question(const std::string& text, const std::string& title, Default answer) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title) override;
    std::optional<std::string> chooseFile(FileMode mode, const std::string& title,
                                          const std::string& pattern) override;
    void beep() override;
    void showText(const std::string& title, const std::string& text) override;
    void wait(const std::string& status, const std::function<void()>& job) override;
    void runModal(FormId form) override;
    std::optional<std::int64_t> moment() override { return outer_.moment(); }

    void formShown(FormId form) override;
    void formHidden(FormId form) override;
    void formClosed(FormId form) override;
    void historyAppended(const std::string& line) override;
    void enabledChanged(Control control, bool value) override;
    void visibleChanged(Control control, bool value) override;
    void formDiscarded(FormId form) override;

    // The answer the journal gives next, which must be of one of the kinds
    // given; the clock first moves on to the moment it came. Throws
    // ReplayMismatch for any other.
    Step take(std::initializer_list<Step::Kind> kinds, const char* what);
    // Live: the game's clock moves on to the host's present moment.
    void catchUp();
    // A program took the career up while a step was half-way through (the
    // last one was killed there), or marked how far its clock had come: the
    // step goes on as it did.
    void passRuns();

private:
    bool replaying() const;

    Game& game_;
    Host& outer_;
};

}  // namespace wt

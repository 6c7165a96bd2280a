#pragma once
// The web page's side of the game: boxes and screens drawn by the page,
// answers awaited without holding the browser (the handler waits, the page
// goes on), files through downloads, uploads and the browser's storage, and
// mail through the person's own mail program. The career is kept in the
// data folder beside the record book, so it too lives in the browser's
// storage and a reload offers CONTINUE. The timers run from the
// browser's clock: the page asks nextWake() when to call runDue() next and
// sleeps otherwise.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/App.h"
#include "game/Host.h"
#include "host/web/MailtoMail.h"
#include "host/web/WebFiles.h"

namespace wt {

class WebHost : public Host {
public:
    WebHost();

    App& app() { return app_; }
    Game& game() { return app_.game(); }
    // The shown screens from the start panel up to the one in front.
    const std::vector<FormId>& shown() const { return shown_; }
    // Moves whenever what the page shows may have changed: a text of the
    // game, a screen shown or gone, a command or timer switched, a history
    // line. A rule that changed nothing leaves the page as it is.
    std::uint64_t viewVersion() const { return app_.game().changes() + notices_; }
    // Moves each time the screen is discarded: the page then builds its
    // window afresh at the next showing.
    std::uint64_t generation(FormId form) const { return generations_[index(form)]; }

    // Host
    void message(const std::string& text, const std::string& title, Icon icon) override;
    bool question(const std::string& text, const std::string& title, Default answer) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title) override;
    std::optional<std::string> chooseFile(FileMode mode, const std::string& title,
                                          const std::string& pattern) override;
    void beep() override;
    void showText(const std::string& title, const std::string& text) override;
    void runModal(FormId form) override;
    void formShown(FormId form) override;
    void formHidden(FormId form) override;
    void formClosed(FormId form) override;
    void historyAppended(const std::string&) override { ++notices_; }
    void enabledChanged(Control, bool) override { ++notices_; }
    void visibleChanged(Control, bool) override { ++notices_; }
    void formDiscarded(FormId form) override;

private:
    // Shows the box and waits for its answer.
    int ask(const std::string& json);
    std::string answerText();
    static std::size_t index(FormId form) { return static_cast<std::size_t>(form); }

    WebFiles files_;
    MailtoMail mail_;
    App app_;
    std::vector<FormId> shown_{FormId::StartPanel};
    std::uint64_t notices_ = 0;
    std::array<std::uint64_t, kFormCount> generations_{};
};

}  // namespace wt

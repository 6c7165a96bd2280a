#pragma once
// The web page's side of the game: boxes and screens drawn by the page,
// answers awaited without holding the browser (the handler waits, the page
// goes on), files through downloads, uploads and the browser's storage, and
// mail through the person's own mail program. The career is kept in the
// data folder beside the record book, so it too lives in the browser's
// storage and a reload offers CONTINUE.
//
// The page drives the game through its Front, as the desktop does. The
// game's clock follows the page's as the desktop's follows the real one:
// with real time, but a second at most at a time (a tab the browser put to
// sleep moves the game a second, not an hour), and never behind the game's
// own (CONTINUE moves it on to where the career was kept). Every call in
// comes at the present moment, the rules due before it run first; the page
// sleeps until the game's next wake (delay()) and then wakes it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "game/Host.h"
#include "host/aside/Aside.h"
#include "host/web/MailtoMail.h"
#include "host/web/WebFiles.h"

namespace wt {

class WebHost : public Host {
public:
    WebHost();

    App& app() { return app_; }
    Game& game() { return app_.game(); }
    Front& front() { return app_.front(); }

    // ---- Calls in, each at the present moment -------------------------
    // By the game's names ("Form1.Command3"); Unknown for a name no screen
    // has.
    Outcome click(std::string_view control);
    Outcome setText(std::string_view control, std::string text);
    // The window's own close control on a screen ("Form2").
    void close(std::string_view form);
    // The page's timer went off: the rules due by now run.
    void wake();
    // Milliseconds of the page's clock until the game's next wake, or
    // nullopt when only a call in can give its rules work.
    std::optional<std::int64_t> delay();
    // The page was put out of sight: the journal keeps how far the clock
    // had come, as a page out of sight is often never seen again.
    void mark();
    // Another tab wrote the record book: its write hears of it, as the
    // desktop's watch on the file tells it.
    void bookChanged();
    // The page goes away: the career is kept as it stands, at this moment.
    void end();
    // The shown screens from the start panel up to the one in front.
    const std::vector<FormId>& shown() const { return shown_; }
    // Moves whenever what the page shows may have changed: a text of the
    // game, a screen shown or gone, a command or timer switched, a history
    // line. A rule that changed nothing leaves the page as it is.
    std::uint64_t viewVersion() const { return app_.game().changes() + notices_; }
    // Moves each time the screen is discarded: the page then builds its
    // window afresh at the next showing.
    std::uint64_t generation(FormId form) const { return generations_[index(form)]; }

    // ---- Beside the career: the outlook, a scenario's difficulty ---------
    // Career, Outlook… takes a copy of the career (as copyText writes it)
    // and asks the page to open its outlook dialog, which looks ahead from
    // it in the outlook's own module; SCENARIO asks the page to play the
    // scenario's difficulty, which the main screen tells in a line.
    const std::string& outlookCopy() const { return outlookCopy_; }
    DifficultyAside& aside() { return aside_; }
    // Plays the scenario's difficulty for about `ms` milliseconds; true
    // when nothing is left to play, its line then told.
    bool playDifficulty(double ms);
    // The page's width in CSS pixels: the statistics screen's graph is
    // drawn to fit it.
    void setViewWidth(int width);
    int viewWidth() const { return viewWidth_; }

    // Host
    void message(const std::string& text, const std::string& title, Icon icon) override;
    bool question(const std::string& text, const std::string& title, Default answer) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title) override;
    std::optional<std::string> chooseFile(FileMode mode, const std::string& title,
                                          const std::string& pattern) override;
    void beep() override;
    void showText(const std::string& title, const std::string& text) override;
    void runModal(FormId form) override;
    std::optional<std::int64_t> moment() override;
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
    void catchUpScreens();
    std::string answerText();
    static std::size_t index(FormId form) { return static_cast<std::size_t>(form); }

    WebFiles files_;
    MailtoMail mail_;
    DifficultyAside aside_;
    std::string outlookCopy_;
    App app_;
    std::vector<FormId> shown_{FormId::StartPanel};
    double lastReal_ = 0;        // the page's clock when the game's last moved
    std::int64_t gameTime_ = 0;  // the game's clock as the page's moves it
    std::uint64_t notices_ = 0;
    int viewWidth_ = 1024;
    std::array<std::uint64_t, kFormCount> generations_{};
};

}  // namespace wt

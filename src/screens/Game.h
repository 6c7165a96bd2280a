#pragma once
// The game: all state and all rules. Hosts drive it through calls in
// (click, setText, close, the timers' ticks) and answer its calls out (Host).
// No Qt and no global state: two games can live side by side in one test.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/Element.h"
#include "screens/Forms.h"
#include "screens/Host.h"
#include "screens/Timers.h"
#include "sheet/Chance.h"
#include "sheet/PlayerSheet.h"

namespace wt {

class Screen;
class FileSystem;
class MailService;
class StartPanel;
class MainScreen;
class RecordsScreen;
class ChartScreen;
class MailingListForm;
class SubmitRecordsForm;

class Game {
public:
    explicit Game(Host& host);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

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
    // One tick to a timer, delivered only if it is enabled and not running.
    void tick(TimerId timer);

    // ---- Time ------------------------------------------------------------
    std::int64_t now() const { return now_; }
    // Virtual clock: every enabled timer ticks at its interval up to target,
    // timers due in the same millisecond in creation order.
    void advanceTo(std::int64_t target);
    // Real clock (desktop): each due timer once; a reactive rule only when
    // something changed since its last tick.
    void runDue(std::int64_t now);
    // When runDue next has work, or nullopt when only a change can wake it.
    std::optional<std::int64_t> nextWake() const;

    // ---- State -----------------------------------------------------------
    PlayerSheet& sheet() { return sheet_; }
    const PlayerSheet& sheet() const { return sheet_; }
    Chance& chance() { return chance_; }
    Host& host() { return host_; }
    // Every file goes through here; tests put a failing disk in its place.
    FileSystem& files() { return *files_; }
    void setFileSystem(FileSystem* files);
    // Every message goes out through here (SMTP, made at first use); tests
    // put a fake in its place. nullptr puts the real one back.
    MailService& mail();
    void setMailService(MailService* mail) { mail_ = mail; }
    std::uint64_t changes() const { return changes_; }
    std::uint64_t* changeCounter() { return &changes_; }

    Screen& screen(FormId form);
    const Screen& screen(FormId form) const;
    StartPanel& startPanel();
    MainScreen& mainScreen();
    RecordsScreen& records();
    ChartScreen& chart();
    MailingListForm& mailingList();
    SubmitRecordsForm& submitRecords();

    bool created(FormId form) const;
    bool shown(FormId form) const;
    // The screen the person can reach: the top of the modal stack.
    FormId activeForm() const;

    // "Form2.score1", or a bare name for Form1's element.
    const Element* find(std::string_view control) const;
    Element* find(std::string_view control);
    // The text of a label or box, or nullopt.
    std::optional<std::string> text(std::string_view control) const;

    bool timerEnabled(TimerId timer) const;
    bool timerRunning(TimerId timer) const;
    bool commandEnabled(std::string_view control) const;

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
    // Creates the screen on its first showing (running its set-up), then shows
    // it modally and returns once it is hidden or closed. A set-up that hides
    // its screen ends the showing before it starts.
    void showModal(FormId form);
    void hide(FormId form);
    void setEnabled(std::string_view command, bool enabled);
    void setTimerEnabled(TimerId timer, bool enabled);
    void appendHistory(std::string line) { sheet_.appendHistory(std::move(line)); }

private:
    struct FormState {
        bool created = false;
        bool shown = false;
    };
    struct TimerState {
        bool enabled = false;
        bool running = false;
        std::int64_t nextDue = 0;
        std::uint64_t seenChanges = ~std::uint64_t{0};
    };

    void create(FormId form);
    void deliver(std::size_t index);
    bool live(std::size_t index) const;
    static std::pair<std::string_view, std::string_view> split(std::string_view control);
    std::string qualified(const Screen& screen, const Element& element) const;

    Host& host_;
    std::uint64_t changes_ = 0;
    std::int64_t now_ = 0;
    Chance chance_;
    PlayerSheet sheet_{&changes_};
    std::vector<std::unique_ptr<Screen>> screens_;  // indexed by FormId
    FormState forms_[6];
    std::vector<FormId> modalStack_;
    std::optional<FormId> settingUp_;
    bool setUpHid_ = false;
    std::vector<TimerState> timers_;
    std::unique_ptr<FileSystem> realFiles_;
    FileSystem* files_;
    std::unique_ptr<MailService> realMail_;
    MailService* mail_ = nullptr;
};

}  // namespace wt

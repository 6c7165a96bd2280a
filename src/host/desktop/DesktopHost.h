#pragma once
// The desktop program's side of the game: real Qt boxes, dialogs and modal
// windows, and the game's timers delivered from one Qt timer that sleeps
// until the next rule is due (a rule that only reacts to changes sleeps
// until something changes), so an idle game costs next to nothing.
#include <QElapsedTimer>
#include <QMargins>
#include <QObject>
#include <QTimer>

class QDialog;
#include <map>
#include <memory>
#include <vector>

#include "app/App.h"
#include "game/Game.h"
#include "game/Host.h"
#include "host/desktop/RecordBookWatch.h"
#include "host/desktop/ScenarioNote.h"

namespace wt {

class ScreenWindow;

class DesktopHost : public QObject, public Host {
    Q_OBJECT
public:
    explicit DesktopHost(Services services = {});
    ~DesktopHost() override;

    App& app() { return app_; }
    // What the windows show and call, by typed control.
    Front& front() { return app_.front(); }
    // The game itself, for tests and tools that set up a sheet or a draw.
    Game& game() { return app_.game(); }
    // The start panel's window (always there while the program runs).
    ScreenWindow* startPanel();
    ScreenWindow* window(FormId form);
    // How hard the scenario in play is, for the main screen to show beside
    // its menu bar; empty when no scenario is played.
    const QString& scenarioNote() const { return scenarioNote_; }
    const QString& scenarioNoteWhole() const { return scenarioNoteWhole_; }
    // SCENARIO loaded a scenario file with this text.
    void scenarioLoaded(const std::string& text);

    // Calls in, from the windows. Each refreshes every window afterwards and
    // re-arms the timer.
    void click(Control control);
    void setText(Control control, const std::string& text);
    void closeForm(FormId form);

    // Host
    void message(const std::string& text, const std::string& title, Icon icon) override;
    bool question(const std::string& text, const std::string& title, Default answer) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title) override;
    std::optional<std::string> chooseFile(FileMode mode, const std::string& title,
                                          const std::string& pattern) override;
    void beep() override;
    void showText(const std::string& title, const std::string& text) override;
    void wait(const std::string& status, const std::function<void()>& job) override;
    void runModal(FormId form) override;
    std::optional<std::int64_t> moment() override;
    void formHidden(FormId form) override;
    void formClosed(FormId form) override;
    void formDiscarded(FormId form) override;

    // Redraws every open window from the game's state.
    void refreshAll();
    // Shows the start panel where the person left it, else centred.
    void showStartPanel();
    // Keeps where the program's own windows are now (they reopen there).
    void keepPlaces();
    // Ctrl+Q: the program ends, keeping the career as closing it does.
    void quit();
    // The window the person is looking at: the innermost screen shown, or
    // the start panel. Boxes and screens open over it.
    ScreenWindow* topWindow();

signals:
    // A screen stopped being shown (hidden or closed): ends its modal wait.
    void formGone(wt::FormId form);

private:
    void arm();
    // Arms the timer once the game has taken a box's answer (and no longer
    // holds the rules).
    void armLater();
    // Places a screen's window before it is shown: the main screen centred
    // on the screen, any other centred over the window that opened it.
    void place(ScreenWindow* w, ScreenWindow* opener);
    // Sets up a box opened over the window in front: no maximise or
    // minimise, centred with its frame over that window's frame.
    void placeBox(QDialog& box);
    void keepPlace(ScreenWindow* w);
    void beforeWait();
    void onTimer();
    void showScenarioNote(const QString& note, const QString& whole);

    // Frames around a window the window manager has not framed yet; and the
    // smallest a window is ever built, against an absurdly small screen.
    static constexpr QMargins kFrameGuess{4, 28, 4, 4};
    static constexpr double kSmallestFit = 0.5;

    App app_;
    Game& game_ = app_.game();
    RecordBookWatch bookWatch_{app_};
    QElapsedTimer clock_;
    qint64 lastReal_ = 0;  // the real clock when the game's last moved
    qint64 gameTime_ = 0;  // the game's clock as the real one moves it
    QTimer timer_;
    std::map<FormId, std::unique_ptr<ScreenWindow>> windows_;
    std::vector<FormId> showing_;  // the screens in their modal waits, innermost last
    std::vector<FormId> ahead_;    // screens shown for a box before their waits began
    QString scenarioNote_, scenarioNoteWhole_;
    ScenarioNote note_{
        [this](const QString& note, const QString& whole) { showScenarioNote(note, whole); }};
};

}  // namespace wt

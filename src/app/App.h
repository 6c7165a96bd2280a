#pragma once
// The composition root: the one place that knows every feature. It builds
// the game's six screens, binds the main screen's commands to what they do,
// gives it the standing rules' timers, and supplies the real disk and the
// SMTP mailer (loaded at the first send) unless the caller brings its own (tests bring a disk in
// memory and a fake mailer through the same call).
#include <functional>
#include <memory>
#include <string>

#include "app/CareerCopy.h"
#include "game/Front.h"
#include "game/Game.h"

namespace wt {

class FileSystem;
class MailService;
class StartPanel;
class MainScreen;
class RecordsScreen;
class ChartScreen;
class MailingListForm;
class SubmitRecordsForm;
class StatisticsScreen;
class CareerKeeper;

struct Services {
    FileSystem* files = nullptr;  // null: the real disk
    MailService* mail = nullptr;  // null: SMTP from the user's server
    // Where the career is kept between runs (keptCareerPath() for the
    // program); empty: nothing is kept, as in most tests.
    std::string keptCareer{};
    // Each step of the career's journal is made safe from a power cut before
    // the game shows the person what it did. The scripted player, with no
    // person waiting, only writes each step (safe from a kill) and syncs
    // when it closes.
    bool syncSteps = true;
    // How a person gives this program a seed, N standing for the number: the
    // About box names it beside the career's seed.
    std::string seedWay = "willowtide --seed N";
    // Career, Outlook…: the host looks ahead from a copy of the career (the
    // outlook of src/sim). The career is copied, never touched: the click
    // is no step of it. None: the item does nothing.
    std::function<void(const CareerCopy&)> outlook{};
    // SCENARIO loaded a scenario file, whose text this is: the host may
    // tell how hard it is. Told again when a journal played again loads it.
    std::function<void(const std::string&)> scenarioLoaded{};
};

class App {
public:
    explicit App(Host& host, Services services = {});
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // What the hosts drive and show.
    Front& front() { return *front_; }
    const Front& front() const { return *front_; }
    // The game itself, for the tests that set up a sheet or a draw.
    Game& game() { return *game_; }
    const Game& game() const { return *game_; }

    // The program shows its start panel: a career kept by an earlier run is
    // offered (CONTINUE), or refused with a message.
    void start();
    // The program closes: the career is kept as it stands.
    void close();

    // The career as it stands, copied (the main screen must exist). The
    // record book is read from the disk directly, so the copy leaves no
    // trace in the career's journal.
    CareerCopy copyCareer() const;

    // The screens, for the hosts' views.
    StartPanel& startPanel() { return *startPanel_; }
    MainScreen& mainScreen() { return *mainScreen_; }
    RecordsScreen& records() { return *records_; }
    ChartScreen& chart() { return *chart_; }
    MailingListForm& mailingList() { return *mailingList_; }
    SubmitRecordsForm& submitRecords() { return *submitRecords_; }
    StatisticsScreen& statistics() { return *statistics_; }

private:
    FileSystem* files_ = nullptr;
    std::unique_ptr<FileSystem> realFiles_;
    std::unique_ptr<MailService> realMail_;
    std::unique_ptr<Game> game_;
    std::unique_ptr<Front> front_;
    std::unique_ptr<CareerKeeper> keeper_;
    StartPanel* startPanel_ = nullptr;
    MainScreen* mainScreen_ = nullptr;
    RecordsScreen* records_ = nullptr;
    ChartScreen* chart_ = nullptr;
    MailingListForm* mailingList_ = nullptr;
    SubmitRecordsForm* submitRecords_ = nullptr;
    StatisticsScreen* statistics_ = nullptr;
};

}  // namespace wt

#include "app/App.h"

#include "app/Replay.h"
#include "app/SmtpModule.h"
#include "card/CareerCard.h"
#include "card/Help.h"
#include "career/Career.h"
#include "career/MainScreen.h"
#include "career/StartPanel.h"
#include "keep/CareerKeeper.h"
#include "keep/KeptCareer.h"
#include "mail/MailForms.h"
#include "mail/Mailer.h"
#include "matchday/MatchDay.h"
#include "records/ChartScreen.h"
#include "records/RecordsScreen.h"
#include "rules/PlayerActions.h"
#include "rules/StandingRules.h"
#include "stats/StatisticsScreen.h"
#include "storage/PlayerFile.h"
#include "storage/RealFileSystem.h"
#include "storage/Scenario.h"

namespace wt {
namespace {

// What the main screen's commands do; RECORDS and INTERNET only open
// screens and bind themselves.
struct MainCommand {
    const char* name;
    Handler handler;
};

const MainCommand kMainCommands[] = {
    {MainScreen::kNextMatch.name, playMatchDay},
    {MainScreen::kTraining.name, training},
    {MainScreen::kPhysio.name, physio},
    {MainScreen::kBat.name, buyBat},
    {MainScreen::kScenario.name, loadScenario},
    {MainScreen::kSave.name, savePlayer},
    {MainScreen::kOpen.name, openPlayer},
    {MainScreen::kRetire.name, retire},
    {MainScreen::kName, rename},
    {MainScreen::kExportCard.name, exportCareerCard},
    {MainScreen::kStatistics.name, showStatistics},
    {MainScreen::kHowToPlay.name, showHowToPlay},
};

template <class S>
S* install(Game& game, std::unique_ptr<S> screen)
{
    S* s = screen.get();
    game.install(std::move(screen));
    return s;
}

}  // namespace

App::App(Host& host, Services services)
{
    if (!services.files) {
        realFiles_ = std::make_unique<RealFileSystem>();
        services.files = realFiles_.get();
    }
    if (!services.mail) {
        realMail_ = smtpFromModule();
        services.mail = realMail_.get();
    }
    files_ = services.files;
    game_ = std::make_unique<Game>(host, *services.files);
    front_ = std::make_unique<Front>(*game_);
    Game& g = *game_;

    auto main = std::make_unique<MainScreen>(g.sheet());
    for (const MainCommand& c : kMainCommands) main->bind(c.name, c.handler);
    main->bind(MainScreen::kAbout.name,
               [way = services.seedWay](Game& game) { showAbout(game, way); });
    main->bind(MainScreen::kOutlook.name, [this, outlook = services.outlook](Game&) {
        if (outlook) outlook(copyCareer());
    });
    if (services.scenarioLoaded)
        main->bind(MainScreen::kScenario.name, [told = services.scenarioLoaded](Game& game) {
            if (const auto text = loadScenarioText(game)) told(*text);
        });
    for (TimerDef& t : mainScreenTimers()) main->addTimer(std::move(t));

    // The start panel's commands belong to the keeper when careers are kept.
    // Without one, NEW CAREER is offered at every rest once a career has
    // ended, and CONTINUE (never offered) only does what it does when a
    // journal is played again: it shows the career if it is not shown.
    auto start = std::make_unique<StartPanel>();
    if (!services.keptCareer.empty()) {
        keeper_ = std::make_unique<CareerKeeper>(g, *services.files, services.keptCareer, rehearse,
                                                 services.syncSteps);
        CareerKeeper& k = *keeper_;
        start->bind(StartPanel::kContinue.name, [&k](Game& game) { k.continueCareer(game); });
        start->bind(StartPanel::kBegin.name, [&k](Game& game) { k.begin(game); });
        start->bind(StartPanel::kNewCareer.name, [&k](Game& game) { k.newCareer(game); });
        start->bind(StartPanel::kPrevious.name, [&k](Game& game) { k.previousCareer(game); });
        g.whenAtRest([&k](Game& game) { k.atRest(game); });
    } else {
        start->bind(StartPanel::kContinue.name, [](Game& game) {
            if (game.created(FormId::MainScreen) && !game.shown(FormId::MainScreen))
                game.openScreen(FormId::MainScreen);
        });
        start->bind(StartPanel::kPrevious.name, [](Game&) {});  // never offered
        g.whenAtRest(NewCareerOffer{});
    }

    // The order sets the timer table: the main screen's timers first, then
    // the record book's.
    startPanel_ = install(g, std::move(start));
    mainScreen_ = install(g, std::move(main));
    records_ = install(g, std::make_unique<RecordsScreen>());
    mailingList_ = install(g, std::make_unique<MailingListForm>(*services.mail));
    chart_ = install(g, std::make_unique<ChartScreen>());
    submitRecords_ = install(g, std::make_unique<SubmitRecordsForm>(*records_, *services.mail));
    statistics_ = install(g, std::make_unique<StatisticsScreen>());

    // A game killed while it wrote the book or the kept career leaves an
    // unfinished copy beside it; the next game tidies those away.
    if (const std::string book = records_->bookPath(); !book.empty())
        services.files->removeLeftovers(book);
    if (!services.keptCareer.empty()) services.files->removeLeftovers(services.keptCareer);
}

App::~App() = default;

void App::start()
{
    if (keeper_) keeper_->start();
}

void App::close()
{
    if (keeper_) keeper_->close();
}

CareerCopy App::copyCareer() const
{
    CareerCopy copy{captureCareer(*game_), defaultBook()};
    // The book the record book screen would open, read past the journal:
    // a look ahead is no step of the career. A book that cannot be read
    // leaves the new player's.
    std::string error;
    const std::string path = records_->bookPath();
    if (path.empty()) return copy;
    if (const auto text = files_->read(path, error, RecordsScreen::kLargestBook))
        if (const auto stored = readBook(*text)) copy.book = stored->book;
    return copy;
}

}  // namespace wt

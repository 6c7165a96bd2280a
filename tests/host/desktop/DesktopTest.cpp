// The desktop windows show the game's state and hand every click, edit and
// close to the game; boxes carry the game's titles and give back the
// person's answer. Each modal wait is driven from a timer armed before it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>

#include "career/MainScreen.h"
#include "career/StartPanel.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/Look.h"
#include "host/desktop/ScreenWindow.h"
#include "records/RecordBook.h"
#include "records/RecordsScreen.h"
#include "support/RecordBookFile.h"

namespace wt {
namespace {

std::string str(const QString& s) { return s.toStdString(); }

// Runs `step` on the window in front once the modal wait that follows has
// begun. A step that ends its window's wait must do so itself.
void onceModal(std::function<void(QWidget*)> step)
{
    QTimer::singleShot(0, [step] { step(QApplication::activeModalWidget()); });
}

class Desktop : public ::testing::Test {
protected:
    DesktopHost host;
    QTimer rescue;

    void SetUp() override
    {
        host.game().chance().seed(7);
        // A window left open would hang the test: note it and send it away.
        rescue.setInterval(5000);
        QObject::connect(&rescue, &QTimer::timeout, [] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            ADD_FAILURE() << "a window was left open: " << str(w->windowTitle());
            if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
            else w->close();
        });
        rescue.start();
        host.startPanel()->show();
    }

    void TearDown() override { host.startPanel()->close(); }

    QWidget* mainWindow() { return host.window(FormId::MainScreen); }
    template <typename W = QWidget>
    W* child(QWidget* window, const std::string& name)
    {
        auto* w = window->findChild<W*>(QString::fromStdString(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QPushButton* beginButton()
    {
        return child<QPushButton>(host.startPanel(), "UserControl1.Command4");
    }

    // BEGIN, with `step` run on the main screen while it is shown; the main
    // screen's close control then ends the wait.
    void begin(std::function<void(QWidget*)> step)
    {
        onceModal([this, step](QWidget* w) {
            EXPECT_EQ(w, mainWindow());
            if (w) step(w);
            if (w && w->isVisible()) w->close();
        });
        QTest::mouseClick(beginButton(), Qt::LeftButton);
    }
};

TEST_F(Desktop, StartPanelShowsPictureBeginNoticeAndAddressOnYellow)
{
    ScreenWindow* panel = host.startPanel();
    EXPECT_EQ(panel->palette().color(QPalette::Window), look::kYellow);

    struct Row {
        const char* control;
        const char* text;  // nullptr: no text to compare
        const char* tooltip;
    };
    const Row rows[] = {
        {"UserControl1.Image1", nullptr, "Willowtide Internet Edition"},
        {"UserControl1.Command4", "BEGIN", "Begin Career!"},
        {"UserControl1.Text1", nullptr, ""},
        {"UserControl1.Label1", StartPanel::kWebAddress, "The Willowtide Website"},
    };
    int lastY = -1;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.control);
        QWidget* w = child(panel, r.control);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(str(w->toolTip()), r.tooltip);
        EXPECT_GT(w->y(), lastY) << "top to bottom";
        lastY = w->y();
        if (!r.text) continue;
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            EXPECT_EQ(str(b->text()), r.text);
        }
        if (auto* l = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(str(l->text()), r.text);
        }
    }

    auto* notice = child<QPlainTextEdit>(panel, "UserControl1.Text1");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isReadOnly());
    EXPECT_EQ(notice->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(str(notice->font().family()), "Arial");
    EXPECT_DOUBLE_EQ(notice->font().pointSizeF(), 9.75);
    // The game's four CR LF lines, shown as four lines.
    QString want = QString::fromUtf8(StartPanel::kNotice);
    want.replace("\r\n", "\n");
    EXPECT_EQ(notice->toPlainText(), want);
    EXPECT_EQ(notice->document()->blockCount(),
              5);  // four lines and the empty one after the last end

    auto* address = child<QLabel>(panel, "UserControl1.Label1");
    ASSERT_NE(address, nullptr);
    const QColor red = address->palette().color(QPalette::WindowText);
    EXPECT_GT(red.red(), 150);
    EXPECT_LT(red.green(), 80);
}

// A window that names a control its screen does not declare as a command
// fails when it is built. (A renamed control once gave a blank, disabled
// button that nothing noticed.)
class OneButtonWindow : public ScreenWindow {
public:
    OneButtonWindow(DesktopHost& host, Control control) : ScreenWindow(host, control.form)
    {
        commandButton(control);
    }
    void refresh() override {}
};

TEST_F(Desktop, AWindowNamingAControlItsScreenLacksFailsWhenBuilt)
{
    EXPECT_NO_THROW(OneButtonWindow(host, MainScreen::kNextMatch));
    EXPECT_THROW(OneButtonWindow(host, (Control{FormId::MainScreen, "Command11"})),
                 std::logic_error);
    EXPECT_THROW(OneButtonWindow(host, MainScreen::kNameLabel), std::logic_error)
        << "a label is no command";
    EXPECT_THROW(OneButtonWindow(host, (Control{FormId::RecordBook, "Command4"})),
                 std::logic_error);
}

TEST_F(Desktop, BeginOpensTheMainScreenModallyWithEveryFieldUnderItsHeading)
{
    bool ran = false;
    begin([&](QWidget* w) {
        ran = true;
        EXPECT_TRUE(host.game().shown(FormId::MainScreen));
        EXPECT_TRUE(w->isModal());
        EXPECT_EQ(str(w->windowTitle()), "Willowtide V2.60  ----  Internet Version");
        EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "fixed size";
        EXPECT_EQ(w->palette().color(QPalette::Window), look::kYellow);

        const PlayerSheet& sheet = host.game().sheet();
        int lastY = -1;
        for (const MainScreen::Row& r : MainScreen::rows()) {
            SCOPED_TRACE(r.field);
            const std::string control = std::string("Form1.") + r.field;
            auto* head = child<QLabel>(w, control + ".heading");
            QWidget* value = child(w, control);
            ASSERT_TRUE(head && value);
            EXPECT_EQ(str(head->text()), r.heading);
            EXPECT_EQ(str(head->toolTip()), r.tooltip);
            EXPECT_GT(head->y(), lastY);
            lastY = head->y();
            EXPECT_LT(head->x(), value->x()) << "value beside its heading";
            std::string want = sheet.find(r.field)->text() + (r.percent ? "%" : "");
            if (auto* box = qobject_cast<QLineEdit*>(value)) {
                EXPECT_EQ(str(box->text()), want);
                EXPECT_EQ(box->maxLength(), 5);
                EXPECT_FALSE(box->isReadOnly());
            } else {
                EXPECT_EQ(str(static_cast<QLabel*>(value)->text()), want);
            }
        }
        EXPECT_EQ(str(child<QLabel>(w, "Form1.pop")->text()).back(), '%');

        auto* historyHead = child<QLabel>(w, "Form1.History.heading");
        auto* history = child<QListWidget>(w, "Form1.History");
        ASSERT_TRUE(historyHead && history);
        EXPECT_EQ(str(historyHead->text()), "HISTORY");
        EXPECT_EQ(str(historyHead->toolTip()), "Click To Bring Up Charts");
        EXPECT_EQ(str(history->toolTip()), "Your Players History!");
        EXPECT_GT(historyHead->y(), lastY);

        // The commands, right of the rule, top to bottom in the game's order.
        auto* rule = child(w, "Form1.rule");
        int commandY = -1;
        for (const CommandRow& c : MainScreen::commands()) {
            const std::string control = std::string("Form1.") + c.name;
            SCOPED_TRACE(control);
            auto* b = child<QPushButton>(w, control);
            ASSERT_TRUE(b && rule);
            const Element* e = host.game().find(control);
            EXPECT_EQ(str(b->text()), e->caption);
            EXPECT_EQ(str(b->toolTip()), e->tooltip);
            EXPECT_TRUE(b->isEnabled());
            EXPECT_GT(b->x(), rule->x());
            EXPECT_GT(b->y(), commandY);
            commandY = b->y();
        }
    });
    EXPECT_TRUE(ran);
}

TEST_F(Desktop, CloseControlOnlyHidesTheMainScreenAndBeginShowsTheSamePlayer)
{
    begin([&](QWidget*) { host.game().sheet().namess = "J.Okafor"; });
    EXPECT_TRUE(host.game().created(FormId::MainScreen));
    EXPECT_FALSE(host.game().shown(FormId::MainScreen));
    EXPECT_FALSE(mainWindow()->isVisible());

    std::string shownName;
    begin([&](QWidget* w) { shownName = str(child<QLabel>(w, "Form1.namess")->text()); });
    EXPECT_EQ(shownName, "J.Okafor");
}

TEST_F(Desktop, SalaryBoxSendsEveryEditAndHoldsFiveCharacters)
{
    std::vector<std::string> seen;
    begin([&](QWidget* w) {
        auto* box = child<QLineEdit>(w, "Form1.Text1");
        ASSERT_NE(box, nullptr);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "123456");
        seen.push_back(host.game().sheet().Text1);
        QTest::keyClick(box, Qt::Key_Backspace);
        seen.push_back(host.game().sheet().Text1);
        seen.push_back(str(box->text()));
    });
    EXPECT_EQ(seen, (std::vector<std::string>{"12345", "1234", "1234"}));
}

TEST_F(Desktop, HistoryAndCommandsFollowTheGame)
{
    begin([&](QWidget* w) {
        auto* history = child<QListWidget>(w, "Form1.History");
        auto* next = child<QPushButton>(w, "Form1.Command3");
        ASSERT_TRUE(history && next);
        for (int i = 1; i <= 30; ++i) host.game().appendHistory("line " + std::to_string(i));
        host.game().setEnabled(MainScreen::kNextMatch, false);
        host.refreshAll();
        ASSERT_EQ(history->count(), 30);
        EXPECT_EQ(str(history->item(29)->text()), "line 30");
        // The newest line is scrolled into view.
        EXPECT_TRUE(
            history->viewport()->rect().intersects(history->visualItemRect(history->item(29))));
        EXPECT_FALSE(next->isEnabled());

        host.game().setEnabled(MainScreen::kNextMatch, true);
        host.refreshAll();
        EXPECT_TRUE(next->isEnabled());
    });
}

TEST_F(Desktop, EnterOnRecordsOpensItsScreenAndItsCloseControlDiscardsIt)
{
    // RECORDS shows the book only when its file can be read: give it one.
    host.app().records().setBookPath(
        test::writeDefaultBook(::testing::TempDir() + "desktop_wlt.wlt"));

    std::string caption;
    bool shownInside = false;
    begin([&](QWidget* w) {
        auto* records = child<QPushButton>(w, "Form1.Command8");
        ASSERT_NE(records, nullptr);
        onceModal([&](QWidget* r) {
            ASSERT_NE(r, nullptr);
            caption = str(r->windowTitle());
            shownInside = host.game().shown(FormId::RecordBook);
            r->close();  // the window's own close control
        });
        records->setFocus();
        QTest::keyClick(records, Qt::Key_Return);
        EXPECT_FALSE(host.game().created(FormId::RecordBook))
            << "discarded, built afresh next time";
        EXPECT_EQ(QApplication::activeModalWidget(), w);
    });
    EXPECT_EQ(caption, "Willowtide RECORDS");
    EXPECT_TRUE(shownInside);
}

TEST_F(Desktop, KeyboardReachesTheNameTheSalaryTheHistoryAndEveryCommandInOrder)
{
    std::vector<std::string> order;
    begin([&](QWidget* w) {
        QWidget* first = child(w, "Form1.namess");
        ASSERT_NE(first, nullptr);
        QWidget* at = first;
        do {
            if (at->focusPolicy() & Qt::TabFocus) order.push_back(str(at->objectName()));
            at = at->nextInFocusChain();
        } while (at != first && order.size() < 40);
    });
    std::vector<std::string> want = {"Form1.namess", "Form1.Text1", "Form1.History"};
    for (const CommandRow& c : MainScreen::commands())
        want.push_back(std::string("Form1.") + c.name);
    EXPECT_EQ(order, want);
}

TEST_F(Desktop, BoxesCarryTheirTitlesAndGiveBackTheAnswer)
{
    Game& game = host.game();
    struct Case {
        const char* name;
        std::function<void(QWidget*)> answer;
        std::function<std::string()> ask;
        std::string want;
    };
    auto pressed = [](QMessageBox::StandardButton which) {
        return [which](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(str(box->windowTitle()), "Willowtide");
            EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
            box->button(which)->click();
        };
    };
    const Case cases[] = {
        {"question answered No", pressed(QMessageBox::No),
         [&] { return std::string(game.ask("Retire?") ? "yes" : "no"); }, "no"},
        {"question answered Yes", pressed(QMessageBox::Yes),
         [&] { return std::string(game.ask("Retire?") ? "yes" : "no"); }, "yes"},
        {"error message with its own title",
         [](QWidget* w) {
             auto* box = qobject_cast<QMessageBox*>(w);
             ASSERT_NE(box, nullptr);
             EXPECT_EQ(str(box->windowTitle()), "Bad file");
             EXPECT_EQ(box->icon(), QMessageBox::Critical);
             EXPECT_EQ(box->textFormat(), Qt::PlainText);
             box->button(QMessageBox::Ok)->click();
         },
         [&] {
             game.message("<b>not a player</b>", "Bad file", Icon::Error);
             return std::string("ok");
         },
         "ok"},
        {"input typed",
         [](QWidget* w) {
             auto* box = qobject_cast<QInputDialog*>(w);
             ASSERT_NE(box, nullptr);
             EXPECT_EQ(str(box->windowTitle()), "Willowtide");
             EXPECT_EQ(str(box->labelText()), "New name?");
             box->setTextValue("J.Okafor");
             box->accept();
         },
         [&] { return game.inputOrCancel("New name?").value_or("(cancel)"); }, "J.Okafor"},
        {"input cancelled",
         [](QWidget* w) {
             auto* box = qobject_cast<QInputDialog*>(w);
             ASSERT_NE(box, nullptr);
             box->setTextValue("typed, then cancelled");
             box->reject();
         },
         [&] { return game.inputOrCancel("New name?").value_or("(cancel)"); }, "(cancel)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        onceModal(c.answer);
        EXPECT_EQ(c.ask(), c.want);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// Our choice: no rule runs while a box is open; once it is answered the
// rules that fell due run.
TEST_F(Desktop, RulesWaitWhileABoxIsOpenAndRunOnceItIsAnswered)
{
    begin([](QWidget*) {});           // the main screen's timers now run, hidden or not
    host.game().sheet().pop = "150";  // the bounds rule's to clamp
    std::string during;
    // Well after the next tick is due.
    QTimer::singleShot(300, [&] {
        during = host.game().sheet().pop.text();
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->accept();
    });
    host.game().message("A message waits here.");
    EXPECT_EQ(during, "150");
    QTRY_COMPARE_WITH_TIMEOUT(host.game().sheet().pop.text(), std::string("100"), 2000);
}

}  // namespace
}  // namespace wt

namespace wt {
namespace {

// A bankruptcy seen in real windows: the rule's box stays open a while, no
// rule runs meanwhile (the bankruptcy rule least of all), so one box and one
// career end; the bounds rule has its turn once the boxes are answered.
TEST_F(Desktop, ARuleWaitingInItsBoxIsNeverStartedAgain)
{
    QStringList boxes;
    bool clampedMeanwhile = false;
    QTimer person;
    person.setInterval(20);
    int openFor = 0;
    QObject::connect(&person, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (boxes.isEmpty() || boxes.back() != box->accessibleDescription() || openFor == 0) {
            boxes << box->accessibleDescription();
            if (boxes.size() == 1) host.game().sheet().pop = "150";  // for the bounds rule
        }
        // Leave the first box open a while: the timers go on meanwhile.
        if (++openFor < 15) return;
        clampedMeanwhile = clampedMeanwhile || host.game().sheet().pop.text() == "100";
        openFor = 0;
        box->accept();
    });
    begin([&](QWidget*) {
        person.start();
        host.setText(Control{FormId::MainScreen, "money"}, "0");
        QEventLoop wait;
        QTimer::singleShot(3000, &wait, &QEventLoop::quit);
        QObject::connect(&host, &DesktopHost::formGone, &wait, [&](FormId f) {
            if (f == FormId::MainScreen) wait.quit();
        });
        if (host.game().shown(FormId::MainScreen)) wait.exec();
    });
    person.stop();
    EXPECT_EQ(boxes,
              (QStringList{"YOU ARE BANKRUPT!!!",
                           "You have to exit out of internet explorer and re-enter willowtide!"}));
    EXPECT_FALSE(clampedMeanwhile);
    QTRY_COMPARE_WITH_TIMEOUT(host.game().sheet().pop.text(), std::string("100"), 2000);
    EXPECT_FALSE(host.game().shown(FormId::MainScreen));
    EXPECT_FALSE(host.game().commandEnabled("Form1.Command3"));

    // BEGIN shows the player again: in the picture's place, how it ended
    // and where the next career starts.
    begin([&](QWidget* w) {
        auto* notice = child<QLabel>(w, "Form1.endNotice");
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->isVisible());
        EXPECT_FALSE(child(w, "Form1.Picture")->isVisible());
        EXPECT_EQ(str(notice->text()).substr(0, 30), "The career ended in bankruptcy");
        EXPECT_NE(str(notice->text()).find("NEW CAREER"), std::string::npos);
    });
}

}  // namespace
}  // namespace wt

namespace wt {
namespace {

// How hard the scenario in play is shows beside the menu bar, on the menu
// bar's line (the screen keeps its size), and goes with the scenario.
TEST_F(Desktop, ScenarioDifficultyShowsBesideTheMenusWhileTheScenarioIsPlayed)
{
    std::ifstream in(WT_EXAMPLES_DIR "/newman.SCR", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    begin([&](QWidget* w) {
        auto* note = child<QLabel>(w, "Form1.scenarioNote");
        ASSERT_NE(note, nullptr);
        EXPECT_FALSE(note->isVisible());
        const QSize size = w->size();
        host.game().setTimerEnabled(TimerId::GoalCheck, true);  // as SCENARIO starts it
        host.scenarioLoaded(text);
        EXPECT_TRUE(note->isVisible());
        QElapsedTimer clock;
        clock.start();
        while (!note->text().startsWith("Scenario: won by") && clock.elapsed() < 300'000)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(note->text().startsWith("Scenario: won by")) << str(note->text());
        EXPECT_TRUE(note->toolTip().startsWith("Won by")) << str(note->toolTip());
        EXPECT_EQ(w->size(), size);
        if (const QString dir = qEnvironmentVariable("WT_SHOT_DIR"); !dir.isEmpty())
            w->grab().save(dir + "/scenario-note.png");
        host.game().setTimerEnabled(TimerId::GoalCheck, false);  // won, or a new career
        host.refreshAll();
        EXPECT_FALSE(note->isVisible());
    });
}

// SAVE, OPEN and SCENARIO ask through the real file dialog with their own
// titles and patterns; Cancel is its own answer and changes nothing.
TEST_F(Desktop, FileDialogsCarryTheirTitlesAndPatterns)
{
    struct Seen {
        std::string title;
        QStringList filters;
        bool save = false;
    };
    std::vector<Seen> seen;
    std::string equation;
    begin([&](QWidget*) {
        equation = host.game().sheet().equation.text();
        for (Control command : {MainScreen::kSave, MainScreen::kOpen, MainScreen::kScenario}) {
            SCOPED_TRACE(command.name);
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                seen.push_back({str(dialog->windowTitle()), dialog->nameFilters(),
                                dialog->acceptMode() == QFileDialog::AcceptSave});
                dialog->reject();
            });
            host.click(command);
        }
    });
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].title, "WILLOWTIDE SAVE");
    EXPECT_TRUE(seen[0].save);
    EXPECT_EQ(seen[1].title, "WILLOWTIDE OPEN");
    EXPECT_FALSE(seen[1].save);
    EXPECT_EQ(seen[2].title, "Load WLT Scenario");
    EXPECT_FALSE(seen[2].save);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(seen[i].title);
        ASSERT_EQ(seen[i].filters.size(), 1);
        EXPECT_TRUE(seen[i].filters[0].contains(i < 2 ? "*.wlt" : "*.SCR"))
            << str(seen[i].filters[0]);
    }
    EXPECT_EQ(host.game().sheet().equation.text(), equation);   // a cancelled SAVE changes nothing
    EXPECT_TRUE(host.game().commandEnabled("Form1.Command6"));  // nor did SCENARIO start
}

// SAVE opens in the home folder at first, with the player's name (made a
// harmless file name) suggested; once a file is chosen, the next dialog opens
// in its folder. (They opened in the working folder and suggested nothing.)
TEST_F(Desktop, FileDialogsOpenWhereLastUsedWithThePlayersName)
{
    const QString folder = QString::fromStdString(::testing::TempDir()) + "dialog_folder";
    QDir().mkpath(folder);
    QFile::remove(folder + "/kept.wlt");
    // A new player's settings: no folder used yet.
    QSettings("willowtide", "desktop").remove("files");
    struct Seen {
        QString directory, suggested;
    };
    std::vector<Seen> seen;
    begin([&](QWidget*) {
        host.game().sheet().namess = "J./Okafor";
        for (int press = 0; press < 2; ++press) {
            QTimer::singleShot(0, [&, press] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(dialog, nullptr);
                const QStringList chosen = dialog->selectedFiles();
                seen.push_back({dialog->directory().absolutePath(),
                                chosen.isEmpty() ? QString() : QFileInfo(chosen[0]).fileName()});
                if (press == 0) {
                    dialog->setDirectory(folder);
                    dialog->selectFile(folder + "/kept.wlt");
                    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
                } else {
                    dialog->reject();
                }
            });
            host.click(MainScreen::kSave);
        }
    });
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].directory, QDir::homePath());
    EXPECT_EQ(seen[0].suggested, "J._Okafor.wlt");
    EXPECT_EQ(seen[1].directory, QFileInfo(folder).absoluteFilePath());
}

// A message with a 140-letter name breaks the name where a line is full:
// every line fits the box and what follows the name is there to read.
// (The innings box once showed the name only.)
TEST_F(Desktop, AMessageBreaksAWordTooLongForALine)
{
    const std::string name(140, 'W');
    QStringList lines;
    int widest = 0, room = 0;
    onceModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        lines = box->text().split('\n');
        const QFontMetrics fm(box->font());
        room = fm.averageCharWidth() * 60;
        for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
        box->accept();
    });
    host.game().message(name + " scored 17 in this match, facing 20 balls.");
    ASSERT_GT(lines.size(), 2);
    EXPECT_LE(widest, room);
    EXPECT_EQ(lines.join("").remove(' ').left(140), QString::fromStdString(name));
    EXPECT_TRUE(lines.join(" ").contains("scored 17 in this match")) << str(lines.join("|"));
}

// The menu bar sits above the main screen and reaches the game's menu
// items; once RETIRE ends the career the start panel offers NEW CAREER.
TEST_F(Desktop, TheMenuBarReachesTheGameAndRetiringOffersANewCareer)
{
    QWidget* panel = host.startPanel();
    EXPECT_FALSE(child<QPushButton>(panel, "UserControl1.NewCareer")->isVisible());
    EXPECT_FALSE(child<QPushButton>(panel, "UserControl1.Continue")->isVisible());
    begin([&](QWidget* w) {
        auto* bar = child<QMenuBar>(w, "Form1.menuBar");
        ASSERT_NE(bar, nullptr);
        QStringList menus;
        for (QAction* a : bar->actions()) menus << a->text();
        EXPECT_EQ(menus, (QStringList{"&Career", "&Help"}));
        EXPECT_LE(bar->geometry().bottom(), child(w, "Form1.namess.heading")->y());
        auto* card = child<QAction>(w, "Form1.ExportCard");
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(str(card->text()), "Export career card\u2026");

        QString title, text;
        onceModal([&](QWidget* box) {
            title = box->windowTitle();
            if (auto* page = box->findChild<QPlainTextEdit*>("text")) text = page->toPlainText();
            static_cast<QDialog*>(box)->reject();
        });
        child<QAction>(w, "Form1.HowToPlay")->trigger();
        EXPECT_EQ(title, "How to play");
        EXPECT_TRUE(text.contains("NEXT MATCH"));

        onceModal([](QWidget* box) {
            static_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click();
        });
        QTest::mouseClick(child<QPushButton>(w, "Form1.Command5"), Qt::LeftButton);
    });
    EXPECT_FALSE(host.game().shown(FormId::MainScreen));
    EXPECT_TRUE(child<QPushButton>(panel, "UserControl1.NewCareer")->isVisible());
    EXPECT_FALSE(child<QPushButton>(panel, "UserControl1.Continue")->isVisible());
}

}  // namespace
}  // namespace wt

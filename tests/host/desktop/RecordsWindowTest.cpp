// The record book's window on Qt's offscreen platform, and the desktop
// host's watch that puts the file back without waking every 5 ms.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "host/desktop/DesktopHost.h"
#include "host/desktop/ScreenWindow.h"
#include "records/RecordBook.h"
#include "records/RecordsScreen.h"
#include "sheet/Errors.h"

namespace wt {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the event loop until `done` holds or five seconds pass.
bool eventually(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

class RecordsWindowTest : public ::testing::Test {
protected:
    // A folder of each test's own: ctest runs them side by side.
    fs::path data = fs::path(::testing::TempDir()) /
                    (std::string("records_window_") +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path book = data / "willowtide" / "wlt.wlt";
    std::unique_ptr<DesktopHost> host_;

    void SetUp() override
    {
        fs::remove_all(data);
        fs::create_directories(book.parent_path());
        ::setenv("XDG_DATA_HOME", data.c_str(), 1);  // the book's own place, from the start
        host_ = std::make_unique<DesktopHost>();
        ASSERT_EQ(host_->app().records().bookPath(), book.string());
    }
    void TearDown() override
    {
        host_.reset();
        fs::remove_all(data);
    }
    DesktopHost& host() { return *host_; }

    // The first RECORDS of a fresh machine: no file, the screen exists.
    void createBook()
    {
        try {
            host().game().showModal(FormId::RecordBook);
        } catch (const GameError&) {
        }
        ASSERT_TRUE(host().game().created(FormId::RecordBook));
    }
};

TEST_F(RecordsWindowTest, ShowsTheRowsAndItsCommandsReachTheGame)
{
    {
        std::ofstream out(book, std::ios::binary);
        Book b = defaultBook();
        b.holders[0] = "Shown Holder";
        out << bookLine(b);
    }
    bool checked = false;
    QTimer::singleShot(0, [&] {
        ScreenWindow* w = host().window(FormId::RecordBook);
        EXPECT_EQ(w->windowTitle(), "Willowtide RECORDS");
        EXPECT_EQ(w->findChild<QLabel*>("Form2.title")->text(),
                  "ONE-DAY INTERNATIONAL CRICKET RECORDS");
        EXPECT_EQ(w->findChild<QLabel*>("Form2.heading8")->toolTip(), "Most Nout-Outs");
        EXPECT_EQ(w->findChild<QLabel*>("Form2.name1")->text(), "Shown Holder");
        EXPECT_EQ(w->findChild<QLabel*>("Form2.score6")->text(), "180");
        auto* internet = w->findChild<QPushButton*>("Form2.Command3");
        ASSERT_NE(internet, nullptr);
        EXPECT_EQ(internet->text(), "INTERNET");
        EXPECT_EQ(internet->toolTip(), "Submits Your Records To The \"Online Record Book\"");

        host().setText(RecordsScreen::holderOf(2), "Typed Holder");  // the window follows the game
        EXPECT_EQ(w->findChild<QLabel*>("Form2.name2")->text(), "Typed Holder");
        // A holder longer than any the window opened with widens it, uncut.
        host().setText(RecordsScreen::holderOf(3), "Bartholomew Fitzwilliam-Hetherington");
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        auto* longer = w->findChild<QLabel*>("Form2.name3");
        EXPECT_GE(longer->width(), longer->sizeHint().width());

        if (const char* shots = std::getenv("WT_SCREENSHOTS"))
            w->grab().save(QString::fromUtf8(shots) + "/records.png");
        checked = true;
        w->findChild<QPushButton*>("Form2.Command1")->click();  // EXIT ends the modal wait
    });
    // A rescue, should EXIT not reach the game: the test fails instead of hanging.
    QTimer::singleShot(10000, [&] { host().game().hide(FormId::RecordBook); });
    host().game().showModal(FormId::RecordBook);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(host().game().shown(FormId::RecordBook));
    EXPECT_TRUE(host().game().created(FormId::RecordBook));
}

TEST_F(RecordsWindowTest, EscapeLeavesAsExitDoes)
{
    createBook();  // the first showing of a fresh machine ends at once
    bool pressed = false;
    QTimer::singleShot(0, [&] {
        ScreenWindow* w = host().window(FormId::RecordBook);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(w->findChild<QPushButton*>("Form2.Command2"),
                                &escape);  // from UPDATE
        pressed = true;
    });
    QTimer::singleShot(10000, [&] { host().game().hide(FormId::RecordBook); });  // the rescue
    host().game().showModal(FormId::RecordBook);
    EXPECT_TRUE(pressed);
    EXPECT_FALSE(host().game().shown(FormId::RecordBook));
    EXPECT_TRUE(host().game().created(FormId::RecordBook));  // hidden, not discarded
}

TEST_F(RecordsWindowTest, TheFileIsPutBackWhenDeletedOrEditedWhileTheBookSleeps)
{
    createBook();
    host().setText(RecordsScreen::holderOf(1),
                   kDefaultHolder);  // unchanged; a call in arms the host's timer
    ASSERT_TRUE(eventually([&] { return fs::exists(book); }));
    const std::string line = slurp(book);
    EXPECT_EQ(readBook(line)->book.holders[0], kDefaultHolder);

    fs::remove(book);
    EXPECT_TRUE(eventually([&] { return fs::exists(book) && slurp(book) == line; }));

    {
        // Still a book (a file that is no book is never written over).
        std::string edited = line;
        edited.replace(edited.find(kDefaultHolder), std::string(kDefaultHolder).size(), "Edited");
        std::ofstream(book, std::ios::binary) << edited;
    }
    EXPECT_TRUE(eventually([&] { return slurp(book) == line; }));
}

}  // namespace
}  // namespace wt

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "records/RecordBook.h"
#include "records/RecordsScreen.h"
#include "storage/QuotedItems.h"
#include "support/MemoryDisk.h"
#include "support/TestGame.h"

namespace wt {
namespace {

constexpr const char* kPath = "/data/willowtide/wlt.wlt";

// A file holding `book` with the check number `check`, whatever it is.
std::string fileWith(const Book& b, const std::string& check)
{
    std::vector<std::string> items;
    for (std::size_t k = 0; k < 6; ++k) items.push_back(b.holders[k]);
    for (std::size_t k = 0; k < 6; ++k) items.push_back(b.values[k]);
    for (std::size_t k = 6; k < 9; ++k) items.push_back(b.holders[k]);
    for (std::size_t k = 6; k < 9; ++k) items.push_back(b.values[k]);
    items.push_back(check);
    return writeItems(items);
}

// A game on a disk in memory, its main screen shown, a new career with every
// statistic at "0" and wealth "350".
class Records : public ::testing::Test {
protected:
    test::MemoryDisk disk;
    test::TestGame t{{.files = &disk}};

    void SetUp() override
    {
        t.app.records().setBookPath(kPath);
        t.begin();
        t.host.clear();
    }

    RecordsScreen& screen() { return t.app.records(); }
    std::string& file() { return disk.files[kPath]; }
    void writeFile(const Book& b) { file() = bookLine(b); }

    // RECORDS; `inside` runs while the records screen is shown, then the
    // screen is left with EXIT if it is still up.
    void records(std::function<void()> inside = {})
    {
        t.host.whileShown = [inside](Game& g, FormId f) {
            if (f != FormId::RecordBook) {
                g.hide(f);
                return;
            }
            if (inside) inside();
            if (g.shown(FormId::RecordBook)) g.click("Form2.Command1");
        };
        ASSERT_EQ(t.game.click("Form1.Command8"), Game::Outcome::Done);
    }
    void click(const char* control)
    {
        ASSERT_EQ(t.game.click(control), Game::Outcome::Done) << control;
    }
    void tick(int n = 1)
    {
        for (int i = 0; i < n; ++i) t.game.tick(TimerId::RecordBookWrite);
    }
    int showings() const
    {
        return static_cast<int>(
            std::count(t.host.log.begin(), t.host.log.end(), test::Box{"show", "Form2"}));
    }
    // The file holds the screen's book with a matching check number.
    void expectFileHoldsTheScreen()
    {
        ASSERT_TRUE(disk.files.count(kPath));
        EXPECT_EQ(file(), bookLine(screen().book()));
    }
};

TEST_F(Records, TheScreenNamesItsRowsAndCommandsAsTheGameDoes)
{
    EXPECT_EQ(screen().caption(), "Willowtide RECORDS");
    EXPECT_EQ(t.game.find("Form2.title")->caption, "ONE-DAY INTERNATIONAL CRICKET RECORDS");
    const char* const rows[9][2] = {
        {"HIGHEST SCORE", "Highest Score"},  {"BEST AVERAGE", "Bets Average"},
        {"MOST 100's", "Most Hundreds"},     {"MOST 50's", "Most Fifties"},
        {"WEALTHIEST", "Wealthiest Player"}, {"MOST RUNS", "Most Runs"},
        {"BEST S/RATE", "Best Strike Rate"}, {"MOST N/O's", "Most Nout-Outs"},
        {"MOST VALUE", "Most Value"},
    };
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        const Element* heading = t.game.find("Form2.heading" + std::to_string(k));
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->caption, rows[k - 1][0]);
        EXPECT_EQ(heading->tooltip, rows[k - 1][1]);
    }
    const char* const commands[3][3] = {
        {"Form2.Command2", "UPDATE", "Update Records"},
        {"Form2.Command1", "EXIT", "Exit Records"},
        {"Form2.Command3", "INTERNET", "Submits Your Records To The \"Online Record Book\""},
    };
    for (auto& c : commands) {
        SCOPED_TRACE(c[0]);
        const Element* e = t.game.find(c[0]);
        ASSERT_NE(e, nullptr);
        ASSERT_NE(e->command, nullptr);
        EXPECT_EQ(e->caption, c[1]);
        EXPECT_EQ(e->tooltip, c[2]);
    }
}

TEST_F(Records, FirstUseShowsNothingAndTheFirstTickWritesTheDefaultBook)
{
    records();
    EXPECT_EQ(showings(), 0);
    EXPECT_TRUE(t.host.log.empty());
    EXPECT_TRUE(t.game.created(FormId::RecordBook));
    EXPECT_EQ(t.sheet().money.text(), "350");  // the comparison never ran
    EXPECT_EQ(screen().book().values, defaultBook().values);
    EXPECT_FALSE(disk.files.count(kPath));  // not before the first tick

    tick();
    EXPECT_EQ(file(), bookLine(defaultBook()));
    EXPECT_EQ(readBook(file())->check, "227908");

    records();  // shown now, as it stood: no set-up, no comparison
    EXPECT_EQ(showings(), 1);
    EXPECT_EQ(screen().book().holders, defaultBook().holders);
    EXPECT_EQ(screen().book().values, defaultBook().values);
}

TEST_F(Records, ThePlayerHoldsEveryRecordHeEqualsOrBeats)
{
    writeFile(defaultBook());
    PlayerSheet& s = t.sheet();
    s.namess = "Ann Other";
    struct Row {
        Field* figure;
        const char* text;
        const char* value;  // the record afterwards
        bool taken;
    };
    const Row rows[9] = {
        {&s.highest, "1", "1", true},    // a tie goes to the current player
        {&s.average, "7", "8", false},   // one below changes nothing
        {&s.hundreds, "2", "2", true},   // beaten
        {&s.fifties, "1.5", "2", true},  // read as 2: a tie
        {&s.money, "69", "70", false},      {&s.runs, "-5", "180", false},
        {&s.sr, "10", "10", true},          {&s.no, "0", "1", false},
        {&s.value, "32767", "32767", true},
    };
    for (const Row& r : rows) *r.figure = r.text;
    records();
    EXPECT_EQ(showings(), 1);
    EXPECT_TRUE(t.host.messages().empty());
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE("record " + std::to_string(k));
        const Row& r = rows[k - 1];
        EXPECT_EQ(screen().value(k).text(), r.value);
        EXPECT_EQ(screen().holder(k).text(), r.taken ? "Ann Other" : kDefaultHolder);
    }
}

TEST_F(Records, AHolderRenamedInTheFileIsAccepted)
{
    Book b = defaultBook();
    b.holders[2] = "Renamed By Hand";
    file() = fileWith(b, checkNumber(defaultBook().values));
    records();
    EXPECT_EQ(showings(), 1);
    EXPECT_TRUE(t.host.messages().empty());
    EXPECT_EQ(screen().holder(3).text(), "Renamed By Hand");
    EXPECT_EQ(t.sheet().money.text(), "350");
}

TEST_F(Records, AValueChangedInTheFileIsRefused)
{
    Book b = defaultBook();
    b.values[0] = "400";  // the default book's check number no longer fits
    b.holders[7] = "Keeper";
    file() = fileWith(b, checkNumber(defaultBook().values));
    t.sheet().namess = "Cheat";
    t.sheet().no = "-1";  // below "0": record 8 stays with its holder

    records();
    EXPECT_EQ(showings(), 0);  // refused: not shown this time
    ASSERT_EQ(t.host.log.size(), 1u);
    EXPECT_EQ(t.host.log[0], (test::Box{"message", kEditedBookMessage, "Willowtide"}));
    EXPECT_TRUE(t.game.created(FormId::RecordBook));
    EXPECT_EQ(t.sheet().money.text(), "0");
    for (int k = 1; k <= 9; ++k) {
        SCOPED_TRACE("record " + std::to_string(k));
        EXPECT_EQ(screen().value(k).text(), "0");
        EXPECT_EQ(screen().holder(k).text(), k == 8 ? "Keeper" : "Cheat");
    }

    tick();  // the refused book is stored with a fresh check number
    expectFileHoldsTheScreen();
    EXPECT_EQ(readBook(file())->check, checkNumber(screen().book().values));

    records();  // the next RECORDS shows it
    EXPECT_EQ(showings(), 1);
    EXPECT_EQ(t.host.messages().size(), 1u);
}

TEST_F(Records, UpdateComparesTheCurrentFiguresAndAgainChangesNothing)
{
    writeFile(defaultBook());
    records([&] {
        tick();
        t.sheet().highest = "50";
        click("Form2.Command2");
        const Book once = screen().book();
        EXPECT_EQ(once.values[0], "50");
        EXPECT_EQ(once.holders[0], "R.Halvern");
        tick();
        const int writes = disk.writes;
        click("Form2.Command2");
        EXPECT_EQ(screen().book().holders, once.holders);
        EXPECT_EQ(screen().book().values, once.values);
        tick();
        EXPECT_EQ(disk.writes, writes);
        EXPECT_TRUE(t.game.shown(FormId::RecordBook));
    });
    EXPECT_TRUE(t.host.messages().empty());
}

TEST_F(Records, UpdateOfAnEditedBookRefusesItAndTheScreenStaysShown)
{
    writeFile(defaultBook());
    records([&] {
        Book b = defaultBook();
        b.values[5] = "9999";
        file() = fileWith(b, checkNumber(defaultBook().values));
        click("Form2.Command2");
        EXPECT_TRUE(t.game.shown(FormId::RecordBook));
        EXPECT_EQ(t.host.messages(), std::vector<std::string>{kEditedBookMessage});
        EXPECT_EQ(t.sheet().money.text(), "0");
        for (int k = 1; k <= 9; ++k) EXPECT_EQ(screen().value(k).text(), "0") << "record " << k;
    });
}

TEST_F(Records, TheFileFollowsTheScreenAndOutsideChangesAreUndoneAtTheNextTick)
{
    records();
    tick();
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"a label changed", [&] { t.game.setText("Form2.name4", "Typed In"); }},
        {"the file deleted", [&] { disk.files.erase(kPath); }},
        {"a name edited in the file",
         [&] { file().replace(file().find("Typed In"), 8, "Someone Else"); }},
        {"a value edited", [&] { file().replace(file().find("\"180\""), 5, "\"181\""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        tick();
        expectFileHoldsTheScreen();
    }
    EXPECT_EQ(screen().holder(4).text(), "Typed In");
    EXPECT_TRUE(t.host.log.empty());
}

// Two games on one book (a second program, a second tab): the book never
// goes backwards. A book the other game wrote with a better record keeps it,
// and this game's better records are kept beside it.
TEST_F(Records, AnotherGamesBetterRecordsAreKeptBesideThisGames)
{
    records();
    tick();
    t.game.setText("Form2.score1", "400");  // this game's better first record
    t.game.setText("Form2.name1", "Here");
    Book theirs = defaultBook();
    theirs.holders[2] = "There";
    theirs.values[2] = "9999";
    writeFile(theirs);
    tick();
    EXPECT_EQ(screen().holder(1).text(), "Here");
    EXPECT_EQ(screen().holder(3).text(), "There");
    EXPECT_EQ(screen().value(3).text(), "9999");
    expectFileHoldsTheScreen();
    EXPECT_TRUE(t.host.log.empty());
}

TEST_F(Records, AnIdleBookIsNotWrittenAgain)
{
    records();
    tick();
    EXPECT_EQ(disk.writes, 1);
    tick(2000);  // ten seconds of ticks
    EXPECT_EQ(disk.writes, 1);
    t.sheet().money = "351";  // not part of the book
    tick();
    EXPECT_EQ(disk.writes, 1);
    t.game.setText("Form2.score9", "14");
    tick(3);
    EXPECT_EQ(disk.writes, 2);
}

TEST_F(Records, OnTheRealClockTheWriteSleepsUntilTheBookChanges)
{
    records();
    std::int64_t now = t.game.now();
    t.game.runDue(now += 5);  // the first write, at creation
    ASSERT_EQ(disk.writes, 1);
    const int reads = disk.reads;
    for (int i = 0; i < 100; ++i) t.game.runDue(now += 5);
    EXPECT_EQ(disk.reads, reads);  // idle: not even a look at the file
    t.game.setText("Form2.score3", "4");
    const auto wake = t.game.nextWake();  // the change wakes the host
    ASSERT_TRUE(wake.has_value());
    EXPECT_LE(*wake, now + 5);
    t.game.runDue(now += 5);  // and the write runs within its tick
    EXPECT_EQ(disk.writes, 2);
    expectFileHoldsTheScreen();
}

// A write that fails (a read-only folder, a full disk) is said once and
// tried again at most once a second, or at once when the screen is opened
// again; once it goes through, a later failure is said again.
TEST_F(Records, AFailingWriteIsSaidOnceAndTriedAgainOnceASecond)
{
    disk.failWrites = true;
    records();
    tick(200);
    EXPECT_EQ(disk.attempts, 1);
    const std::vector<std::string> told = {
        "The record book could not be saved to /data/willowtide/wlt.wlt: No space left on "
        "device. The game tries again every second."};
    EXPECT_EQ(t.host.messages(), told);
    EXPECT_EQ(t.host.log.back().icon, Icon::Error);
    t.game.advanceTo(t.game.now() + 1000);
    EXPECT_EQ(disk.attempts, 2);
    records([&] { tick(); });  // opened again: tried at once
    EXPECT_EQ(disk.attempts, 3);
    EXPECT_EQ(t.host.messages(), told);
    EXPECT_FALSE(disk.files.count(kPath));

    disk.failWrites = false;  // the disk has room again
    t.game.advanceTo(t.game.now() + 1000);
    expectFileHoldsTheScreen();
    disk.failWrites = true;
    t.game.setText("Form2.score9", "14");
    tick();
    EXPECT_EQ(t.host.messages().size(), 2u);
}

// A book that is there but cannot be read, or holds no book, is someone's:
// it is said once, naming the file, and the file is left exactly as it is
// however long the screen lives; the screen does not start writing it until
// it is gone.
TEST_F(Records, ABookThatCannotBeReadIsNeverReplaced)
{
    const std::string junk(
        "\x7F"
        "ELF\0\1\2 not a book",
        18);
    const struct {
        const char* what;
        bool unreadable;
        std::string file;
        std::string why;
    } cases[] = {
        {"no read permission", true, bookLine(defaultBook()), "cannot be read: Permission denied"},
        {"eighteen items", false,
         bookLine(defaultBook()).substr(0, bookLine(defaultBook()).rfind(",\"")) + "\r\n",
         "holds fewer than 19 items"},
        {"binary junk", false, junk, "holds fewer than 19 items"},
        {"far larger than a book", false, std::string(RecordsScreen::kLargestBook + 1, 'x'),
         "cannot be read: it is larger than 65536 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::MemoryDisk d;
        test::TestGame g{{.files = &d}};
        g.app.records().setBookPath(kPath);
        g.begin();
        g.host.clear();
        d.files[kPath] = c.file;
        if (c.unreadable) d.unreadable.insert(kPath);

        g.game.click("Form1.Command8");
        EXPECT_FALSE(g.game.shown(FormId::RecordBook));
        ASSERT_EQ(g.host.messages().size(), 1u);
        EXPECT_NE(g.host.messages()[0].find("The record book /data/willowtide/wlt.wlt " + c.why),
                  std::string::npos)
            << g.host.messages()[0];
        for (int i = 0; i < 20; ++i) g.game.advanceTo(g.game.now() + 250);
        g.game.click("Form1.Command8");  // opened again: shown, still not written
        g.game.advanceTo(g.game.now() + 1000);
        EXPECT_EQ(d.attempts, 0);
        EXPECT_EQ(d.files[kPath], c.file);
        EXPECT_EQ(d.unreadable.count(kPath), c.unreadable ? 1u : 0u);
        EXPECT_EQ(g.host.messages().size(), 1u);

        d.files.erase(kPath);  // gone: the write makes it afresh
        d.unreadable.clear();
        g.game.advanceTo(g.game.now() + 1000);
        EXPECT_EQ(d.files[kPath], bookLine(g.app.records().book()));
    }
}

TEST_F(Records, AfterExitRecordsShowsTheBookAsItStood)
{
    writeFile(defaultBook());
    records();  // wealth 350 takes WEALTHIEST; EXIT
    EXPECT_EQ(screen().value(5).text(), "350");
    EXPECT_FALSE(t.game.shown(FormId::RecordBook));
    t.sheet().highest = "77";
    t.sheet().money = "500";
    records([&] {
        EXPECT_EQ(screen().value(1).text(), "1");  // no comparison until UPDATE
        EXPECT_EQ(screen().value(5).text(), "350");
        tick();
        click("Form2.Command2");
        EXPECT_EQ(screen().value(1).text(), "77");
        EXPECT_EQ(screen().value(5).text(), "500");
    });
    EXPECT_EQ(showings(), 2);
}

TEST_F(Records, AClosedScreenStopsWritingAndIsSetUpAfresh)
{
    writeFile(defaultBook());
    records([&] {
        t.game.setText("Form2.name1", "Only On Screen");
        t.game.close(FormId::RecordBook);
    });
    EXPECT_FALSE(t.game.created(FormId::RecordBook));
    EXPECT_EQ(screen().holder(1).text(), kDefaultHolder);
    const int writes = disk.writes;
    t.game.advanceTo(t.game.now() + 100);
    EXPECT_EQ(disk.writes, writes);  // the periodic write stopped with it

    Book b = defaultBook();
    b.holders[0] = "From The File";
    writeFile(b);
    records([&] { EXPECT_EQ(screen().holder(1).text(), "From The File"); });
    EXPECT_EQ(showings(), 2);
}

TEST_F(Records, ASetUpStepThatFailsEndsTheShowingSilently)
{
    Book named = defaultBook();
    named.holders[0] = "From The File";
    Book unreadable = named;
    unreadable.values[3] = "two";
    const struct {
        const char* what;
        std::string file;
        const char* money;
        const char* holder1;  // what the screen holds afterwards
        const char* value4;
    } cases[] = {
        // wealth beyond 16 bits: the names and values are in, no comparison
        {"wealth 40000", bookLine(named), "40000", "From The File", "2"},
        {"a value that is no number", fileWith(unreadable, "0"), "350", "From The File", "two"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::MemoryDisk d;
        test::TestGame g{{.files = &d}};
        g.app.records().setBookPath(kPath);
        g.begin();
        g.host.clear();
        d.files[kPath] = c.file;
        g.sheet().money = c.money;
        g.game.click("Form1.Command8");
        EXPECT_TRUE(g.host.log.empty());  // no box, no showing
        EXPECT_TRUE(g.game.created(FormId::RecordBook));
        EXPECT_EQ(g.sheet().money.text(), c.money);
        EXPECT_EQ(g.app.records().holder(1).text(), c.holder1);
        EXPECT_EQ(g.app.records().value(4).text(), c.value4);
        EXPECT_EQ(g.app.records().value(5).text(), "70");

        g.game.click("Form1.Command8");  // shown as it stands, still no comparison
        EXPECT_EQ(g.host.log.front(), (test::Box{"show", "Form2"}));
        EXPECT_EQ(g.app.records().value(5).text(), "70");
    }
}

TEST_F(Records, AnUnreadableFigureStopsUpdateBeforeAnyRecordChanges)
{
    writeFile(defaultBook());
    records([&] {
        t.sheet().highest = "99";
        t.sheet().money = "40000";
        click("Form2.Command2");
        EXPECT_EQ(screen().value(1).text(), "1");
        EXPECT_TRUE(t.game.shown(FormId::RecordBook));
    });
    EXPECT_TRUE(t.host.messages().empty());
}

TEST_F(Records, UpdateWithoutAReadableFileLeavesTheBookAsItIs)
{
    writeFile(defaultBook());
    records([&] {
        t.sheet().highest = "99";
        const Book before = screen().book();
        for (const char* text : {"", "\"too\",\"short\"\r\n"}) {
            SCOPED_TRACE(std::string("file: ") + text);
            if (*text) file() = text;
            else disk.files.erase(kPath);
            click("Form2.Command2");
            EXPECT_EQ(screen().book().values, before.values);
            EXPECT_EQ(screen().book().holders, before.holders);
        }
        tick();
        EXPECT_EQ(file(), "\"too\",\"short\"\r\n");
    });
    // A missing book goes without a word; a short one is said.
    ASSERT_EQ(t.host.messages().size(), 1u);
    EXPECT_NE(t.host.messages()[0].find("holds fewer than 19 items"), std::string::npos);
    EXPECT_EQ(t.sheet().money.text(), "350");
}

// A value of about 1e154 or more makes the check's sum infinite; such a
// book can never pass for one the game wrote, whatever its check says.
TEST_F(Records, ValuesTooLargeToCheckMeanTheBookWasEdited)
{
    for (const char* value : {"1e154", "-1e200", "1.7e308"}) {
        SCOPED_TRACE(value);
        Book b = defaultBook();
        b.values[2] = value;
        for (const char* check : {"0", "inf", "1.79769313486232E+308"}) {
            file() = fileWith(b, check);
            t.host.clear();
            t.sheet().money = "350";
            records();
            ASSERT_FALSE(t.host.messages().empty()) << check;
            EXPECT_EQ(t.host.messages().front(), kEditedBookMessage) << check;
            EXPECT_EQ(t.sheet().money.text(), "0");
            t.game.close(FormId::RecordBook);
        }
    }
}

TEST_F(Records, ANameWithQuotesDoesNotMakeTheBookLookEdited)
{
    writeFile(defaultBook());
    t.sheet().namess = "Dan \"The Man\", Lee";
    records();
    EXPECT_EQ(screen().holder(5).text(), "Dan \"The Man\", Lee");  // WEALTHIEST
    tick();
    t.game.close(FormId::RecordBook);
    t.sheet().money = "10";  // the record stays with the name as the file holds it
    records();               // set up again from the file written above
    EXPECT_TRUE(t.host.messages().empty());
    EXPECT_EQ(screen().holder(5).text(), "Dan 'The Man', Lee");
    EXPECT_EQ(screen().value(5).text(), "350");
    EXPECT_EQ(t.sheet().money.text(), "10");
}

TEST_F(Records, InternetOpensTheSubmissionFormOverTheBook)
{
    writeFile(defaultBook());
    records([&] {
        click("Form2.Command3");
        EXPECT_TRUE(t.game.shown(FormId::RecordBook));
    });
    EXPECT_NE(std::find(t.host.log.begin(), t.host.log.end(), test::Box{"show", "Form5"}),
              t.host.log.end());
}

}  // namespace
}  // namespace wt

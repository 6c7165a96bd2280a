/*
 * Drives the save (Form1.Command6) and open (Form1.Command7) commands by clicks and checks the
 * file, the sheet fields, the message boxes and the main screen that result. A typical test fills
 * the sheet with a known career, saves it to the in-memory disk, alters the file or the sheet,
 * opens the file and compares snapshots. The answer to a file dialog has to be queued in
 * t.host.files before the click that shows it. A saved player is 27 items, the last a check number
 * over eight figures, by which open refuses an edited file. The final test calls checkNumber
 * directly, without a game.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>

#include "StorageGame.h"
#include "sheet/Numbers.h"
#include "storage/PlayerFile.h"
#include "storage/QuotedItems.h"

namespace wt {
namespace {

using test::Box;
using test::Snapshot;
using test::StorageGame;

// Serves both as the dialog's answer and as the key in t.disk.files, so edits made to the stored
// text reach the same file that open reads.
const char* const kPath = "career.wlt";

// The fields of items 1 to 23, 25 and 26 in file order.
const char* const kFileFields[25] = {
    "namess",  "age", "matches", "highest", "average", "hundreds", "fifties", "money", "fitness",
    "runs",    "bat", "points",  "score",   "skill",   "sr",       "no",      "value", "balls",
    "ondrugs", "bkr", "pop",     "happy",   "Text1",   "well",     "myskilll"};
// Sheet fields that a refused open must leave alone, while it sets the 25 above to "0". The check
// number's own field, equation, belongs here although item 27 carries its value.
const char* const kNotInFile[] = {"aggresion", "bffd",     "graph",   "noto",  "selected",
                                  "sruns",     "chart1",   "chart10", "thing", "scoree",
                                  "win",       "equation", "History"};

// A seasoned career, with every figure away from its default.
void seasoned(StorageGame& t)
{
    // The eight checked figures, such as money 12000 and runs 5400, match the "seasoned" row of
    // the check number test at the end. The last three entries, and the history line below, lie
    // outside kFileFields, so a test can see whether an open disturbs them.
    const std::pair<const char*, const char*> figures[] = {
        {"namess", "J.Ardent"}, {"age", "29"},      {"matches", "120"}, {"highest", "164"},
        {"average", "45"},      {"hundreds", "10"}, {"fifties", "25"},  {"money", "12000"},
        {"fitness", "87"},      {"runs", "5400"},   {"bat", "64"},      {"points", "45"},
        {"score", "0"},         {"skill", "300"},   {"sr", "78"},       {"no", "9"},
        {"value", "900"},       {"balls", "6900"},  {"ondrugs", "1"},   {"bkr", ""},
        {"pop", "71"},          {"happy", "66"},    {"Text1", "250"},   {"well", "2"},
        {"myskilll", "4"},      {"aggresion", "3"}, {"chart1", "77"},   {"graph", "1"}};
    for (auto [f, v] : figures) t.set(f, v);
    t.sheet().appendHistory("Match 120: 77*");
}

void save(StorageGame& t, const std::string& path = kPath)
{
    // Queued first, because the click shows the dialog and takes its answer from this list before
    // it returns.
    t.host.files.push_back(path);
    t.game.click("Form1.Command6");
}

void open(StorageGame& t, const std::string& path = kPath)
{
    // The outcome is not checked here: open may load, refuse or report an error, and the caller
    // looks at the messages and the sheet.
    t.host.files.push_back(path);
    t.game.click("Form1.Command7");
}

// The saved file with item `item` (1-based) replaced.
void editItem(StorageGame& t, std::size_t item, const std::string& text)
{
    // Needs a file already saved under kPath. `item` must lie in 1 to 27, since the index below is
    // not range checked; 27 edits the check number itself.
    auto items = readItems(t.disk.files.at(kPath), 27);
    ASSERT_TRUE(items);
    (*items)[item - 1] = text;
    // The check number is written back as it was, so a changed figure no longer agrees with it
    // unless the figure lies outside the check.
    t.disk.files[kPath] = writeItems(*items);
}

// Scrambles the career on the sheet, so that an open visibly puts it back.
void scramble(StorageGame& t)
{
    // Only the 25 fields held in the file are overwritten. Others, such as equation, are not set
    // here, so a later match on them does not show that open restored them.
    for (const char* f : kFileFields) t.set(f, "1");
}

TEST(SavePlayer, NewCareerOnRealDiskWritesTheExactLineAndOpensAgain)
{
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char dirTemplate[] = "/tmp/wt-storage-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const std::string path = std::string(dirTemplate) + "/new career.wlt";

    StorageGame t(false);  // the real disk
    // The new career's draws, fixed so the line can be written out here.
    t.set("age", "22");
    t.set("pop", "57");
    t.set("happy", "88");
    t.set("skill", "123");
    save(t, path);

    // Binary mode keeps the carriage return and line feed as written, so the comparison below
    // covers the line ending too.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // money 350 + 5 x skill 123 = 965; ondrugs, bkr and item 24 empty.
    EXPECT_EQ(bytes.str(),
              "\"R.Halvern\",\"22\",\"0\",\"0\",\"0\",\"0\",\"0\",\"350\",\"100\",\"0\",\"100\","
              "\"20\",\"0\",\"123\",\"0\",\"0\",\"0\",\"0\",\"\",\"\",\"57\",\"88\",\"5\",\"\","
              "\"0\",\"0\",\"965\"\r\n");
    // A completed save also puts the check number it wrote into the equation field on the sheet.
    EXPECT_EQ(t.get("equation"), "965");
    EXPECT_TRUE(t.messages().empty());  // SAVE says nothing

    // Taken after the save, so that it already includes the new equation value.
    const Snapshot saved = test::snapshot(t.sheet());
    scramble(t);
    open(t, path);
    EXPECT_EQ(test::snapshot(t.sheet()), saved);
    ASSERT_EQ(t.messages().size(), 1u);
    EXPECT_EQ(t.messages()[0], (Box{"message", path + " loading...", "Willowtide"}));
    EXPECT_TRUE(t.game.shown(FormId::MainScreen));

    // The file goes first, because rmdir removes only an empty directory.
    std::remove(path.c_str());
    ::rmdir(dirTemplate);
}

TEST(SavePlayer, CareersRoundTrip)
{
    // One changed field on top of the seasoned career. `reopened` differs from `text` only where
    // the file format cannot keep a character: 5" comes back as 5'.
    struct Row {
        const char* what;
        const char* field;
        const char* text;
        const char* reopened;  // what the field holds after the round trip
    };
    const Row rows[] = {
        {"a name with a comma", "namess", "Smith, J.", "Smith, J."},
        {"a double quote is stored as an apostrophe", "namess", "J. \"Jonty\" Ray",
         "J. 'Jonty' Ray"},
        {"a quote in the salary box too", "Text1", "5\"", "5'"},
        {"a fraction in a check figure", "skill", "612.3456", "612.3456"},
        {"more digits than the file's check keeps", "money", "1234567.5", "1234567.5"},
        {"wealth below zero", "money", "-2500", "-2500"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // A fresh game for each row, so that no field or file carries over from the row before.
        StorageGame t;
        seasoned(t);
        t.set(r.field, r.text);
        // Taken before the save and then patched in two places: equation, which the save sets, and
        // the tested field, which may come back altered. A change to another field outside the
        // file would therefore show up as a mismatch.
        Snapshot want = test::snapshot(t.sheet());
        save(t);
        want["equation"] = t.get("equation");
        want[r.field] = r.reopened;
        scramble(t);
        open(t);
        EXPECT_EQ(test::snapshot(t.sheet()), want);
        EXPECT_EQ(t.host.messages(), std::vector<std::string>{std::string(kPath) + " loading..."});
    }
}

TEST(SavePlayer, TakesEverythingBeforeTheDialogOpens)
{
    StorageGame t;
    seasoned(t);
    // This is 12000 from the seasoned career. The hook below changes the sheet to 31000 while the
    // save dialog is up, and the file must still hold the earlier figure.
    const std::string money = t.get("money");
    // No rule runs while the dialog is open; the save does not count on it.
    t.host.whileFileDialog = [](Game& g) { g.sheet().money = "31000"; };
    save(t);
    // Removed before the open below, whose own dialog could otherwise run the hook again.
    t.host.whileFileDialog = nullptr;
    const auto items = readItems(t.disk.files.at(kPath), 27);
    ASSERT_TRUE(items);
    // Index 7 is item 8. Had 31000 been written beside a check number made from 12000, the open
    // that follows would refuse the file.
    EXPECT_EQ((*items)[7], money);
    open(t);  // the check still belongs to the figures written with it
    EXPECT_EQ(t.get("money"), money);
    EXPECT_EQ(t.host.messages(), std::vector<std::string>{std::string(kPath) + " loading..."});
}

TEST(OpenPlayer, FieldsOutsideTheCheckMayBeEdited)
{
    // These 18 items and the eight checked ones (3, 5, 6, 7, 8, 10, 14 and 17) together make up
    // items 1 to 26. An item that moves into or out of the check has to change lists between this
    // test and the next.
    const std::pair<std::size_t, const char*> edits[] = {
        {1, "Other Name"}, {2, "31"}, {4, "200"},    {9, "12"},       {11, "3"}, {12, "99"},
        {13, "7"},         {15, "5"}, {16, "40"},    {18, "1"},       {19, ""},  {20, "1"},
        {21, "100"},       {22, "5"}, {23, "30000"}, {24, "dropped"}, {25, "3"}, {26, "9"}};
    for (auto [item, text] : edits) {
        SCOPED_TRACE("item " + std::to_string(item));
        StorageGame t;
        seasoned(t);
        save(t);
        editItem(t, item, text);
        open(t);
        EXPECT_EQ(t.host.messages(), std::vector<std::string>{std::string(kPath) + " loading..."});
        // Item 24 has no entry in kFileFields, so there is no field to compare; the test only asks
        // that the file still opens.
        if (item != 24) {
            // Past the gap at item 24 the index falls one further behind: item 23 is at index 22,
            // but item 25 is at index 23, "well".
            EXPECT_EQ(t.get(kFileFields[item < 24 ? item - 1 : item - 2]), text);
        }
        EXPECT_TRUE(t.game.shown(FormId::MainScreen));
    }
}

TEST(OpenPlayer, AnEditedCheckFigureIsRefused)
{
    // item, field, edited text
    const std::tuple<std::size_t, const char*, const char*> edits[] = {
        {3, "matches", "121"},   {5, "average", "46"}, {6, "hundreds", "11"}, {7, "fifties", "26"},
        {8, "money", "12001"},   {10, "runs", "5401"}, {14, "skill", "301"},  {17, "value", "901"},
        {8, "money", "12000.5"}, {17, "value", "899"}};
    for (auto [item, field, text] : edits) {
        SCOPED_TRACE(std::string(field) + " " + text);
        StorageGame t;
        seasoned(t);
        save(t);
        // Taken after the save, so that equation already holds the saved check number and can be
        // compared after the refusal.
        const Snapshot before = test::snapshot(t.sheet());
        editItem(t, item, text);
        t.host.clear();
        // Cleared along with the log, so that index 0 below is the sheet as it stood at the first
        // box of this open.
        t.sheetAtMessage.clear();
        open(t);

        const std::string refusal =
            std::string("The File ") + kPath + " Has Been Edited! The File Won't Be Opened";
        // The whole list is compared, so a refused file must not show the "loading..." message
        // either.
        ASSERT_EQ(t.messages(), std::vector<Box>{(Box{"message", refusal, "Willowtide"})});
        // The message shows while the loaded values stand...
        EXPECT_EQ(t.sheetAtMessage.at(0).at(field), text);
        // ...then the 25 fields read "0" and the main screen goes.
        EXPECT_EQ(t.host.log.back(), (Box{"hide", "Form1"}));
        // All 25 are reset, the name and the figures outside the check included, and not just the
        // one that was edited.
        for (const char* f : kFileFields) EXPECT_EQ(t.get(f), "0") << f;
        const Snapshot after = test::snapshot(t.sheet());
        for (const char* f : kNotInFile) EXPECT_EQ(after.at(f), before.at(f)) << f;
        EXPECT_FALSE(t.game.shown(FormId::MainScreen));
    }
}

TEST(OpenPlayer, ReadsNoFurtherThanTheTwentySeventhItem)
{
    StorageGame t;
    seasoned(t);
    save(t);
    const Snapshot saved = test::snapshot(t.sheet());
    // A reference into the disk's map, so the two changes below alter the stored file itself.
    std::string& file = t.disk.files[kPath];
    // The last two characters are the line ending. Inserting in front of them puts two more items
    // on the first line, as items 28 and 29; the next statement then adds a second line.
    file.insert(file.size() - 2, ",\"extra\",\"1\"");
    file += "\"a second line\"\r\n";
    scramble(t);
    open(t);
    EXPECT_EQ(test::snapshot(t.sheet()), saved);
    EXPECT_EQ(t.host.messages(), std::vector<std::string>{std::string(kPath) + " loading..."});
}

TEST(OpenPlayer, AFileThatCannotBeTakenLeavesTheSheetAsItWas)
{
    // `spoil` runs on a file that was saved correctly, so each row fails for its one change alone.
    struct Row {
        const char* what;
        std::function<void(StorageGame&)> spoil;
        const char* says;  // part of the message
    };
    // The two oversized rows fail at different points. A check number of 1e39 is above the largest
    // single precision value, about 3.4e38. Money of 1e300 still reads as a double, so it gets
    // past the number test and is refused as too large to check. The binary row passes the length
    // 4 explicitly, because the zero byte would otherwise end the text.
    const Row rows[] = {
        {"no such file", [](StorageGame& t) { t.disk.files.erase(kPath); },
         "could not be opened: No such file or directory"},
        {"an empty file", [](StorageGame& t) { t.disk.files[kPath] = ""; }, "27th item"},
        {"ends after 26 items",
         [](StorageGame& t) {
             std::string& f = t.disk.files[kPath];
             // The last comma stands between items 26 and 27, so cutting from there leaves 26
             // items and no line end.
             f.erase(f.rfind(','));
         },
         "27th item"},
        {"check number no number", [](StorageGame& t) { editItem(t, 27, "abc"); },
         "check number \"abc\""},
        {"check number too large", [](StorageGame& t) { editItem(t, 27, "1e39"); }, "check number"},
        {"wealth no number", [](StorageGame& t) { editItem(t, 8, "lots"); },
         "money figure \"lots\""},
        {"empty runs", [](StorageGame& t) { editItem(t, 10, ""); }, "runs figure"},
        {"figures too large to check", [](StorageGame& t) { editItem(t, 8, "1e300"); },
         "too large"},
        // What a file holds reaches the box readable: control and broken
        // bytes escaped, a long text cut.
        {"check number of binary bytes",
         [](StorageGame& t) { editItem(t, 27, std::string("\x01\xFF\x00z", 4)); },
         "check number \"\\x01\\xFF\\x00z\" is not"},
        {"a long wealth", [](StorageGame& t) { editItem(t, 8, std::string(5000, 'x')); },
         "money figure \"xxxxxxxxxx"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        StorageGame t;
        seasoned(t);
        save(t);
        r.spoil(t);
        scramble(t);
        // Taken after the scramble, so the comparison below asks for the "1" values: a partly
        // loaded file would show.
        const Snapshot before = test::snapshot(t.sheet());
        t.host.clear();
        open(t);
        const auto boxes = t.messages();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(r.says), std::string::npos) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(kPath), std::string::npos);
        // The "long wealth" row puts 5000 characters into the file, so this bound holds only if
        // the message shortens the quoted text.
        EXPECT_LT(boxes[0].text.size(), 400u);
        EXPECT_EQ(boxes[0].title, "Willowtide");
        EXPECT_EQ(boxes[0].icon, Icon::Error);
        EXPECT_EQ(test::snapshot(t.sheet()), before);
        // Unlike a failed check, a file that cannot be read leaves the main screen up.
        EXPECT_TRUE(t.game.shown(FormId::MainScreen));
    }
}

// A name typed without an extension gets ".wlt", so that OPEN (which lists
// "*.wlt" files) finds it again.
TEST(SavePlayer, ANameWithoutExtensionGetsThePlayerFiles)
{
    // Only a dot in the last part of the path counts as an extension: "saves.d/career1" still gets
    // ".wlt", while "career.one" is left alone.
    const std::pair<const char*, const char*> rows[] = {
        {"career1", "career1.wlt"},
        {"career1.wlt", "career1.wlt"},
        {"career1.txt", "career1.txt"},
        {"saves.d/career1", "saves.d/career1.wlt"},
        {"/home/p/career.one", "/home/p/career.one"},
        {"saves/", "saves/"},  // no name: left to the write to refuse
    };
    for (auto [typed, written] : rows) EXPECT_EQ(withPlayerExtension(typed), written) << typed;

    StorageGame t;
    seasoned(t);
    save(t, "career1");
    // The typed name must not exist as a second file beside the extended one.
    EXPECT_EQ(t.disk.files.count("career1"), 0u);
    ASSERT_EQ(t.disk.files.count("career1.wlt"), 1u);
    open(t, "career1.wlt");
    EXPECT_EQ(t.get("namess"), "J.Ardent");
}

TEST(PlayerFile, CancelDoesNothingAndNeverTouchesAFile)
{
    StorageGame t;
    seasoned(t);
    save(t);  // a path chosen in an earlier showing
    // A value that differs from the check number the earlier save stored, so a cancelled save that
    // still updated equation would be noticed.
    t.set("equation", "77");
    const Snapshot before = test::snapshot(t.sheet());
    const std::string file = t.disk.files.at(kPath);
    t.host.clear();
    // The save above has already moved these counters, so only their change from here on says
    // anything about the cancelled commands.
    const int reads = t.disk.reads, attempts = t.disk.attempts;

    for (const char* command : {"Form1.Command6", "Form1.Command7"}) {
        SCOPED_TRACE(command);
        // An empty optional stands for a dialog closed with Cancel, unlike a path, which stands
        // for a choice.
        t.host.files.push_back(std::nullopt);
        t.game.click(command);
    }
    EXPECT_EQ(test::snapshot(t.sheet()), before);
    EXPECT_EQ(t.disk.reads, reads);
    EXPECT_EQ(t.disk.attempts, attempts);
    EXPECT_EQ(t.disk.files.at(kPath), file);
    EXPECT_TRUE(t.messages().empty());
    // Exactly the two dialogs and nothing else: no message, no hidden form, no enabled or disabled
    // command.
    ASSERT_EQ(t.host.log.size(), 2u);
    EXPECT_EQ(t.host.log[0], (Box{"save", "*.wlt", "WILLOWTIDE SAVE", Icon::None, "<cancel>"}));
    EXPECT_EQ(t.host.log[1], (Box{"open", "*.wlt", "WILLOWTIDE OPEN", Icon::None, "<cancel>"}));
}

TEST(SavePlayer, AFailingDiskKeepsTheOldFileAndSaysSo)
{
    StorageGame t;
    seasoned(t);
    save(t);
    const std::string old = t.disk.files.at(kPath);
    const std::string equation = t.get("equation");
    // Runs is a checked figure, so this save works out a different check number from the first. If
    // equation were set before the write succeeded, the comparison below would fail.
    t.set("runs", "6000");
    t.disk.failWrites = true;
    t.host.clear();
    save(t);
    EXPECT_EQ(t.disk.files.at(kPath), old);
    EXPECT_EQ(t.get("equation"), equation);
    const auto boxes = t.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, std::string("The player could not be saved to ") + kPath +
                                 ": No space left on device. No file was changed.");
    EXPECT_EQ(boxes[0].icon, Icon::Error);
}

TEST(SavePlayer, AFolderThatDoesNotExistOnRealDisk)
{
    StorageGame t(false);
    const std::string path = "/tmp/wt-storage-no-such-folder/x.wlt";
    save(t, path);
    const auto boxes = t.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(path), std::string::npos);
    EXPECT_EQ(boxes[0].icon, Icon::Error);
    // The sheet's starting value: a save that fails on the real disk must not store its check
    // number either.
    EXPECT_EQ(t.get("equation"), "0");
}

TEST(SavePlayer, AnUnreadableCheckFigureOnTheSheetSavesNothing)
{
    StorageGame t;
    // Value is one of the eight checked figures, so no check number can be made from the sheet and
    // the save has to stop before it asks for a path.
    t.set("value", "lots");
    t.game.click("Form1.Command6");  // no dialog is queued: none may open
    const auto boxes = t.messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text,
              "The player cannot be saved: the value figure \"lots\" is not a number.");
    // Not even a failed write may be counted.
    EXPECT_EQ(t.disk.attempts, 0);
    EXPECT_EQ(t.get("equation"), "0");
}

TEST(CheckNumber, EveryFigureAloneMovesItAtRealisticSizes)
{
    using Figures = std::array<std::string_view, 8>;
    // matches, average, hundreds, fifties, money, runs, skill, value
    const std::pair<const char*, Figures> careers[] = {
        {"new career", {"0", "0", "0", "0", "350", "0", "1", "0"}},
        {"seasoned", {"120", "45", "10", "25", "12000", "5400", "300", "900"}},
        {"great and rich", {"600", "98", "80", "160", "2000000", "60000", "32767", "30000"}},
        {"bankrupt", {"40", "12", "0", "2", "-30000", "480", "15", "20"}},
    };
    // The figures run from nearly all zero to a money of 2000000 and a negative one, since a small
    // step is easiest to lose next to large numbers.
    for (const auto& [what, figures] : careers) {
        SCOPED_TRACE(what);
        const auto base = checkNumber(figures);
        ASSERT_TRUE(base);
        for (std::size_t i = 0; i < figures.size(); ++i) {
            SCOPED_TRACE(kCheckFields[i]);
            // Both directions, since an edit can raise or lower a figure. For the new career the
            // check is 350 + 5 x 1 = 355; one more money gives 356, one more skill 360.
            for (double step : {1.0, -1.0}) {
                Figures edited = figures;
                // Figures holds string views, so this string has to stay alive until checkNumber
                // has read `edited`.
                const std::string moved = formatDouble(readDouble(figures[i]) + step);
                edited[i] = moved;
                const auto other = checkNumber(edited);
                ASSERT_TRUE(other);
                EXPECT_NE(*other, *base);
                EXPECT_NE(formatSingle(*other), formatSingle(*base));  // also as the file keeps it
            }
        }
        // Two figures swapped change it too.
        Figures swapped = figures;
        // Indexes 2 and 3 are hundreds and fifties. The seasoned 10 and 25 become 25 and 10, so a
        // check that weighed both alike would miss the exchange.
        std::swap(swapped[2], swapped[3]);
        // The new career has 0 in both places, where a swap changes nothing and the check rightly
        // stays the same.
        if (figures[2] != figures[3]) {
            EXPECT_NE(checkNumber(swapped), base);
        }
    }
    // A figure that is no number gives no check number at all, rather than counting as zero.
    EXPECT_FALSE(checkNumber(Figures{"1", "1", "1", "1", "x", "1", "1", "1"}));
    // 1e308 is still a finite double, so this is refused for its size and not because it cannot be
    // read.
    EXPECT_FALSE(checkNumber(Figures{"1", "1", "1", "1", "1e308", "1", "1", "1"}));
}

}  // namespace
}  // namespace wt

/*
 * Checks the record book from its text form up to its place on disk. The first tests pass a Book
 * through bookLine and readBook in memory and pin down the item order, the check number worked out
 * from the values, and what happens to text that does not fit. The path test varies the
 * environment that defaultBookPath reads. The last two point XDG_DATA_HOME at a folder of their
 * own, open the records screen of a TestGame and let its write timer run, then look at the real
 * files.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "records/RecordBook.h"
#include "records/RecordsScreen.h"
#include "sheet/Errors.h"
#include "storage/RealFileSystem.h"
#include "support/Env.h"
#include "support/TestGame.h"

namespace wt {
namespace {

TEST(RecordBookFile, TheDefaultBookIsOneLineOfNineteenQuotedItems)
{
    // The order is six holders, six values, three holders, three values and then the check number.
    // Values 7 to 9 (10, 1, 13) therefore stand after the second group of names and not beside 1
    // to 6.
    EXPECT_EQ(
        bookLine(defaultBook()),
        "\"Jem Harrowby\",\"Jem Harrowby\",\"Jem Harrowby\",\"Jem Harrowby\",\"Jem Harrowby\","
        "\"Jem Harrowby\",\"1\",\"8\",\"1\",\"2\",\"70\",\"180\",\"Jem Harrowby\",\"Jem Harrowby\","
        "\"Jem Harrowby\",\"10\",\"1\",\"13\",\"227908\"\r\n");
}

TEST(RecordBookFile, ItemsComeBackInTheirPlaces)
{
    Book b;
    for (std::size_t k = 0; k < kRecordCount; ++k) {
        b.holders[k] = "holder " + std::to_string(k + 1);
        b.values[k] = std::to_string(100 + k);
    }
    // Text after the nineteenth item must not disturb the reading. Holders and values all differ
    // here, so two items swapped on the way out or in would show.
    auto stored = readBook(bookLine(b) + "\"anything after the line\"");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->book.holders, b.holders);
    EXPECT_EQ(stored->book.values, b.values);
    EXPECT_EQ(stored->check, checkNumber(b.values));
}

TEST(RecordBookFile, AFileOfEighteenItemsIsNoBook)
{
    // These are all nine holders and nine values in their right places, with only the closing
    // check number absent, so the count alone decides the refusal.
    EXPECT_FALSE(readBook("\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"1\",\"2\",\"3\",\"4\",\"5\",\"6\","
                          "\"g\",\"h\",\"i\",\"7\",\"8\",\"9\"\r\n")
                     .has_value());
    EXPECT_FALSE(readBook("").has_value());
}

TEST(RecordBookFile, CheckNumberFollowsEveryValueAndNoName)
{
    const RecordTexts base = defaultBook().values;
    const std::string check = checkNumber(base);
    for (std::size_t k = 0; k < kRecordCount; ++k) {
        SCOPED_TRACE("record " + std::to_string(k + 1));
        RecordTexts changed = base;
        changed[k] = changed[k] + "1";
        EXPECT_NE(checkNumber(changed), check);
    }
    // Five more of record 1 for three fewer of record 2: a plain weighted sum
    // (3 and 5) would not see the trade.
    RecordTexts traded = base;
    // With weights 3 and 5 the default pair gives 1*3 + 8*5 = 43, and the traded pair gives 6*3 +
    // 5*5 = 43 as well.
    traded[0] = "6";
    traded[1] = "5";
    EXPECT_NE(checkNumber(traded), check);
    // The same numbers written another way read the same.
    RecordTexts spelled = base;
    spelled[4] = " 70.0 ";
    EXPECT_EQ(checkNumber(spelled), check);
}

TEST(RecordBookFile, AValueThatIsNoNumberHasNoCheck)
{
    RecordTexts values = defaultBook().values;
    values[8] = "lots";
    EXPECT_THROW(checkNumber(values), ReadFailure);
    Book b = defaultBook();
    b.values[0] = "";
    // The line ends with the check number, so bookLine has to read each value as a number. One
    // that cannot be read stops the whole line instead of producing a book with a bad check.
    EXPECT_THROW(bookLine(b), ReadFailure);
}

TEST(RecordBookFile, ANameWithAQuoteOrLineEndStillReadsBackAsNineteenItems)
{
    Book b = defaultBook();
    b.holders[0] = "Dan \"The Man\", Lee";
    b.holders[7] = "two\r\nlines";
    auto stored = readBook(bookLine(b));
    ASSERT_TRUE(stored.has_value());
    // A double quote would end the item early, so it is stored as an apostrophe, while the comma
    // is harmless inside the quotes. CR and LF each become one space, which is why two spaces part
    // the words below. The change is one-way: the original name does not come back.
    EXPECT_EQ(stored->book.holders[0], "Dan 'The Man', Lee");
    EXPECT_EQ(stored->book.holders[7], "two  lines");
    EXPECT_EQ(stored->book.values, b.values);
    EXPECT_EQ(stored->check, checkNumber(b.values));
}

using test::Env;

TEST(RecordBookFile, OnePlacePerUser)
{
    struct Case {
        const char* xdg;
        const char* home;
        const char* path;
    };
    // A null entry leaves the variable unset, which must lead to the same path as an empty one:
    // the data folder under HOME.
    const Case cases[] = {
        {"/srv/data", "/home/ann", "/srv/data/willowtide/wlt.wlt"},
        {"", "/home/ann", "/home/ann/.local/share/willowtide/wlt.wlt"},
        {nullptr, "/home/ann", "/home/ann/.local/share/willowtide/wlt.wlt"},
        // A relative XDG_DATA_HOME is ignored, as the base-directory rules
        // say: followed, the book would move with the current folder.
        {"data", "/home/ann", "/home/ann/.local/share/willowtide/wlt.wlt"},
        {"./data", "/home/ann", "/home/ann/.local/share/willowtide/wlt.wlt"},
        {"~/data", "/home/ann", "/home/ann/.local/share/willowtide/wlt.wlt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("XDG_DATA_HOME=") + (c.xdg ? c.xdg : "(unset)"));
        Env xdg("XDG_DATA_HOME", c.xdg);
        Env home("HOME", c.home);
        EXPECT_EQ(defaultBookPath(), c.path);
    }
}

TEST(RecordBookFile, TheFirstWriteMakesTheMissingFolders)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / "records_first_write";
    // A failed ASSERT skips the clean-up at the end, so an earlier run may have left a book here,
    // and then this would no longer be a first write.
    fs::remove_all(root);
    Env xdg("XDG_DATA_HOME", (root / "data").c_str());

    test::TestGame t;
    t.begin();
    t.game.click("Form1.Command8");  // no book yet: nothing shown
    EXPECT_FALSE(t.game.shown(FormId::RecordBook));
    t.game.tick(TimerId::RecordBookWrite);

    const fs::path book = root / "data" / "willowtide" / "wlt.wlt";
    RealFileSystem disk;
    std::string error;
    auto text = disk.read(book.string(), error);
    ASSERT_TRUE(text.has_value()) << error;
    EXPECT_EQ(*text, bookLine(defaultBook()));
    // Nothing but the book is left in the folder (no temporary file).
    EXPECT_EQ(std::distance(fs::directory_iterator(book.parent_path()), fs::directory_iterator()),
              1);
    fs::remove_all(root);
}

// On the real disk: a folder where the book should be, or a file far larger
// than any book (a book of 100 MB once made every tick read 64 MB), is said
// once and left exactly as it was, however long the records screen lives.
TEST(RecordBookFile, ABookThatCannotBeReadIsLeftAsItWasOnDisk)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(::testing::TempDir()) / "records_left_alone";
    const fs::path book = root / "data" / "willowtide" / "wlt.wlt";
    // The text opens with a valid book line, and readBook ignores what follows one, so only the
    // size limit of 65536 bytes can turn this file away.
    const std::string big = bookLine(defaultBook()) + std::string(100'000, ' ');
    const struct {
        const char* what;
        bool folder;
        const char* why;
    } cases[] = {
        {"a folder", true, "cannot be read: Is a directory"},
        {"100 kB", false, "cannot be read: it is larger than 65536 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(root);
        fs::create_directories(book.parent_path());
        if (c.folder) fs::create_directory(book);
        else std::ofstream(book, std::ios::binary) << big;
        Env xdg("XDG_DATA_HOME", (root / "data").c_str());

        test::TestGame t;
        t.begin();
        t.host.clear();
        t.game.click("Form1.Command8");
        // Three seconds cover many write ticks and several one-second retries, so a single message
        // shows that the complaint is not repeated.
        t.game.advanceTo(t.game.now() + 3000);
        ASSERT_EQ(t.host.messages().size(), 1u);
        EXPECT_NE(t.host.messages()[0].find(book.string() + " " + c.why), std::string::npos)
            << t.host.messages()[0];
        if (c.folder) {
            EXPECT_TRUE(fs::is_directory(book));
        } else {
            std::ifstream in(book, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), big);
        }
        // One entry means that no temporary file was left beside the book either.
        EXPECT_EQ(
            std::distance(fs::directory_iterator(book.parent_path()), fs::directory_iterator()), 1);
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace wt

// The career kept between runs: what its file holds and refuses, when it is
// written, and what the start panel offers for it.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "career/MainScreen.h"
#include "career/StartPanel.h"
#include "keep/CareerKeeper.h"
#include "keep/KeptCareer.h"
#include "support/MemoryDisk.h"
#include "support/TestGame.h"

namespace wt {
namespace {

constexpr const char* kPath = "/data/willowtide/career.json";

Services keeping(test::MemoryDisk& disk) { return {.files = &disk, .keptCareer = kPath}; }

// One run of the program on a disk that outlives it.
struct Program {
    test::TestGame t;
    Program(test::MemoryDisk& disk, std::uint64_t seed) : t(seed, keeping(disk))
    {
        t.host.answers.assign(200, false);  // refuse every offer a match day makes
        t.app.start();
    }
    Game& game() { return t.game; }
    void play(int days)
    {
        for (int d = 0; d < days; ++d) {
            t.game.click("Form1.Command3");
            t.game.advanceTo(t.game.now() + 1700);
        }
    }
    int boxes(const char* kind) const
    {
        int n = 0;
        for (const test::Box& b : t.host.log) n += b.kind == kind;
        return n;
    }
};

TEST(KeptCareer, WhatIsWrittenReadsBackWhole)
{
    test::MemoryDisk disk;
    Program r(disk, 3);
    r.t.begin();
    r.play(3);
    // Texts the format must carry unchanged: quotes, line ends, markup, and
    // a name in another encoding, as an old player file can bring one.
    r.t.sheet().namess = "O'Brien \"Bo\"\r\n<b>caf\xE9</b>";
    r.t.sheet().appendHistory("caf\xE9 \xF0\x9F\x8F\x8F");
    r.game().setEnabled(MainScreen::kSave, false);
    r.game().setTimerEnabled(TimerId::GoalCheck, true);
    const KeptCareer k = takeCareer(r.game());
    std::string why;
    const auto back = readKept(keptText(k), r.game(), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, k);
    EXPECT_EQ(back->fields[0].second, "O'Brien \"Bo\"\r\n<b>caf\xE9</b>");
}

// The file as nlohmann-json writes the document, which is how the game
// wrote it at first and how every kept file it reads was written: the
// parts in the reader's order, two spaces a level, and a check taken over
// the compact text with every object's keys sorted.
std::string libraryText(const KeptCareer& k)
{
    using Ordered = nlohmann::ordered_json;
    auto text = [](const std::string& t) -> Ordered {
        Ordered j = t;
        try {
            (void)j.dump();
            return j;
        } catch (const nlohmann::json::exception&) {
            std::string hex;
            char two[3];
            for (unsigned char c : t) {
                std::snprintf(two, sizeof two, "%02x", c);
                hex += two;
            }
            return Ordered{{"bytes", hex}};
        }
    };
    Ordered sheet = Ordered::object();
    for (const auto& [name, value] : k.fields) sheet[name] = text(value);
    Ordered history = Ordered::array();
    for (const std::string& line : k.history) history.push_back(text(line));
    Ordered commands = Ordered::object();
    for (const auto& c : k.mainScreen.commands) commands[c.name] = c.enabled;
    Ordered timers = Ordered::object();
    for (const auto& t : k.mainScreen.timers)
        timers[t.name] = {{"enabled", t.enabled}, {"dueIn", t.dueIn}};
    Ordered doc = {{"format", "willowtide career"}, {"version", kKeptCareerVersion},
                   {"ended", k.ended},              {"seed", std::to_string(k.seed)},
                   {"sheet", std::move(sheet)},     {"history", std::move(history)},
                   {"commands", std::move(commands)}, {"timers", std::move(timers)},
                   {"chance", k.chance}};
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : nlohmann::json(doc).dump()) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char check[17];
    std::snprintf(check, sizeof check, "%016llx", static_cast<unsigned long long>(h));
    doc["check"] = check;
    return doc.dump(2) + "\n";
}

TEST(KeptCareer, TheFileIsWhatTheJsonLibraryWouldWrite)
{
    test::MemoryDisk disk;
    Program r(disk, 5);
    r.t.begin();
    const KeptCareer fresh = takeCareer(r.game());
    r.play(12);
    r.t.sheet().namess = "O'Brien \"Bo\"\r\n\t\x01\x7F/\\ caf\xE9";
    r.t.sheet().appendHistory("caf\xC3\xA9 \xF0\x9F\x8F\x8F \xE2\x9C");
    r.game().setEnabled(MainScreen::kSave, false);
    KeptCareer played = takeCareer(r.game());
    KeptCareer bare = played;  // nothing in the lists
    bare.history.clear();
    bare.fields.clear();
    bare.mainScreen = {};
    bare.ended = true;
    for (const KeptCareer* k : std::initializer_list<const KeptCareer*>{&fresh, &played, &bare})
        EXPECT_EQ(keptText(*k), libraryText(*k));
    std::string why;
    const auto back = readKept(keptText(played), r.game(), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, played);
}

TEST(KeptCareer, AFileChangedOutsideTheGameIsRefused)
{
    test::MemoryDisk disk;
    Program r(disk, 3);
    r.t.begin();
    const std::string good = keptText(takeCareer(r.game()));
    auto edited = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    std::string compact = good;  // the same content, laid out otherwise
    std::erase(compact, '\n');
    const struct {
        const char* what;
        std::string text;
        const char* why;  // nullptr: accepted
    } cases[] = {
        {"as written", good, nullptr},
        {"laid out otherwise", compact, nullptr},
        {"a figure changed", edited("\"money\": \"350\"", "\"money\": \"9350\""),
         "changed outside the game"},
        {"a flag changed", edited("\"Command3\": true", "\"Command3\": false"),
         "changed outside the game"},
        {"a line added", edited("\"history\": []", "\"history\": [\"1: a hundred\"]"),
         "changed outside the game"},
        {"its check taken away", edited("\"check\"", "\"cheque\""), "changed outside the game"},
        {"another version", edited("\"version\": 1", "\"version\": 2"), "another version"},
        {"cut short", good.substr(0, good.size() / 2), "not a kept career"},
        {"empty", "", "not a kept career"},
        {"something else", "[1, 2, 3]", "not a kept career"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        const auto kept = readKept(c.text, r.game(), why);
        EXPECT_EQ(kept.has_value(), c.why == nullptr);
        if (c.why) {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
}

TEST(Keeper, AnIdleMainScreenWritesNothingAndCloseKeepsTheDrawsMadeMeanwhile)
{
    test::MemoryDisk disk;
    Program r(disk, 5);
    r.t.begin();
    EXPECT_EQ(disk.writes, 1);                  // the new career, at once
    r.game().advanceTo(r.game().now() + 2000);  // bounds and value settle
    const int settled = disk.writes;
    r.game().advanceTo(r.game().now() + 60000);  // a minute: 200 scandal draws, nothing changed
    EXPECT_EQ(disk.writes, settled);
    for (std::int64_t now = r.game().now(), end = now + 10000; now < end; ++now)
        r.game().runDue(now);  // ten seconds on the real clock
    EXPECT_EQ(disk.writes, settled);

    r.game().setText("Form1.Text1", "40");
    EXPECT_EQ(disk.writes, settled + 1);
    const std::string beforeClose = disk.files.at(kPath);
    r.game().advanceTo(r.game().now() + 3000);
    r.t.app.close();  // the draws since are kept now
    EXPECT_EQ(disk.writes, settled + 2);
    EXPECT_NE(disk.files.at(kPath), beforeClose);
    r.t.app.close();
    EXPECT_EQ(disk.writes, settled + 2);
}

TEST(Keeper, ContinueTakesTheCareerUpExactlyAsItWasLeft)
{
    test::MemoryDisk disk;
    std::optional<KeptCareer> left;
    {
        Program first(disk, 11);
        first.t.begin();
        first.play(4);
        first.game().setText("Form1.Text1", "120");
        first.game().setEnabled(MainScreen::kOpen, false);
        first.t.app.close();
        left = takeCareer(first.game());
    }
    Program second(disk, 99);
    EXPECT_TRUE(second.game().commandShown(StartPanel::kContinue));
    EXPECT_FALSE(second.game().commandShown(StartPanel::kNewCareer));
    const int writes = disk.writes;
    ASSERT_EQ(second.game().click("UserControl1.Continue"), Game::Outcome::Done);
    EXPECT_TRUE(second.game().shown(FormId::MainScreen));
    EXPECT_EQ(takeCareer(second.game()), *left);  // figures, History, flags, phases, draws
    EXPECT_FALSE(second.game().commandShown(StartPanel::kContinue));
    EXPECT_EQ(second.boxes("history"), 0);  // the lines are there, not told again
    EXPECT_EQ(disk.writes, writes);         // nothing changed, nothing written
}

TEST(Keeper, BeginAsksOnceWhileAKeptCareerWaits)
{
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "Yes" : "No");
        test::MemoryDisk disk;
        {
            Program first(disk, 11);
            first.t.begin();
            first.play(2);
            first.t.app.close();
        }
        const std::string kept = disk.files.at(kPath);
        Program second(disk, 12);
        second.t.host.answers.assign({replace});
        second.game().click("UserControl1.Command4");
        ASSERT_EQ(second.boxes("question"), 1);
        EXPECT_EQ(second.t.host.log.front().text, CareerKeeper::kReplaceQuestion);
        EXPECT_EQ(second.t.host.defaults.front(), Default::No);  // Enter keeps the kept career
        EXPECT_EQ(second.game().created(FormId::MainScreen), replace);
        EXPECT_EQ(second.game().commandShown(StartPanel::kContinue), !replace);
        EXPECT_EQ(disk.files.at(kPath) == kept, !replace);
        if (replace) {
            EXPECT_EQ(second.t.sheet().matches.text(), "0");  // a new career
            second.game().hide(FormId::MainScreen);
            second.game().click("UserControl1.Command4");  // the same player again, no question
            EXPECT_EQ(second.boxes("question"), 1);
        }
    }
}

TEST(Keeper, AnEndedCareerIsNotOfferedAndBeginStartsAfreshWithoutAsking)
{
    test::MemoryDisk disk;
    {
        Program first(disk, 11);
        first.t.begin();
        first.t.host.answers.assign({true});
        first.game().click("Form1.Command5");  // RETIRE, Yes
        first.t.app.close();
    }
    Program second(disk, 12);
    EXPECT_FALSE(second.game().commandShown(StartPanel::kContinue));
    second.game().click("UserControl1.Command4");
    EXPECT_EQ(second.boxes("question"), 0);
    EXPECT_TRUE(second.game().shown(FormId::MainScreen));
}

TEST(Keeper, AFileThatCannotBeTakenUpIsRefusedOnceAndMovedAside)
{
    test::MemoryDisk disk;
    {
        Program first(disk, 11);
        first.t.begin();
        first.t.app.close();
    }
    const std::string good = disk.files.at(kPath);
    std::string edited = good;
    edited.replace(edited.find("\"350\""), 5, "\"3500\"");
    const struct {
        const char* what;
        std::string text;
        const char* aside;
    } cases[] = {
        {"edited by hand", edited, "/data/willowtide/career.json.refused"},
        {"not a career at all", "{}", "/data/willowtide/career.json.refused-2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        disk.files[kPath] = c.text;
        Program r(disk, 12);
        const auto messages = r.t.host.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(kPath), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(c.aside), std::string::npos) << messages[0];
        EXPECT_EQ(disk.files.at(c.aside), c.text);  // moved, never deleted
        EXPECT_FALSE(disk.files.count(kPath));
        EXPECT_FALSE(r.game().commandShown(StartPanel::kContinue));
        r.game().click("UserControl1.Command4");  // the game starts as if there were none
        EXPECT_TRUE(r.game().shown(FormId::MainScreen));
        EXPECT_TRUE(disk.files.count(kPath));
    }
}

TEST(Keeper, AFileThatCannotBeMovedAsideIsLeftAloneAndNothingIsKept)
{
    const struct {
        const char* why;
        bool readOnly;    // a folder the game may not change
        bool asideTaken;  // every name aside holds a file refused before
    } rows[] = {{"read-only folder", true, false}, {"every name aside taken", false, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        test::MemoryDisk disk;
        disk.files[kPath] = "not a career";
        std::vector<std::string> aside;
        if (row.asideTaken) {
            aside.push_back(std::string(kPath) + ".refused");
            for (int n = 2; n <= 99; ++n)
                aside.push_back(std::string(kPath) + ".refused-" + std::to_string(n));
            for (const std::string& a : aside) disk.files[a] = "refused before";
        }
        disk.failWrites = row.readOnly;
        Program r(disk, 12);
        ASSERT_EQ(r.t.host.messages().size(), 1u);
        EXPECT_NE(r.t.host.messages()[0].find("left as it is"), std::string::npos);
        disk.failWrites = false;
        r.t.begin();
        r.play(1);
        r.t.app.close();
        EXPECT_EQ(disk.files.at(kPath), "not a career");
        for (const std::string& a : aside) EXPECT_EQ(disk.files.at(a), "refused before") << a;
    }
}

TEST(Keeper, AFailingWriteIsToldOnceAndTriedAgainAtTheNextChange)
{
    test::MemoryDisk disk;
    disk.failWrites = true;
    Program r(disk, 12);
    r.t.begin();
    r.game().setText("Form1.Text1", "10");
    r.game().setText("Form1.Text1", "20");
    EXPECT_EQ(r.t.host.messages().size(), 1u);
    EXPECT_FALSE(disk.files.count(kPath));
    disk.failWrites = false;
    r.game().setText("Form1.Text1", "30");
    ASSERT_TRUE(disk.files.count(kPath));
    std::string why;
    EXPECT_EQ(readKept(disk.files.at(kPath), r.game(), why)->fields[11].second, "30");
}

}  // namespace
}  // namespace wt

// The career kept between runs: its journal and its whole-career file, what
// they hold and refuse, when they are written, what the start panel offers,
// and the promise they make: a career killed anywhere comes back to the
// same outcome, and a journal played again gives the same career.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Replay.h"
#include "career/Career.h"
#include "career/MainScreen.h"
#include "career/StartPanel.h"
#include "keep/CareerKeeper.h"
#include "keep/JournalFile.h"
#include "keep/KeptCareer.h"
#include "records/ChartScreen.h"
#include "storage/RealFileSystem.h"
#include "support/MemoryDisk.h"
#include "support/TestGame.h"

namespace wt {
namespace {

constexpr const char* kPath = "/data/willowtide/career.json";
constexpr const char* kJournal = "/data/willowtide/career.journal";
constexpr const char* kPrevious = "/data/willowtide/career-previous.json";

Services keeping(FileSystem& disk, const std::string& path = kPath)
{
    return {.files = &disk, .keptCareer = path};
}

// The program was killed here: nothing more happens, not even its close.
struct Killed {};

// One run of the program on a disk that outlives it, played as a person
// plays: every call in through the front, every offer refused, the chart
// left by its EXIT.
struct Program {
    test::TestGame t;
    Front& front;
    int boxes = 0;      // message boxes and questions so far
    int killAtBox = 0;  // 0: never
    explicit Program(FileSystem& disk, std::uint64_t seed = 1, const std::string& path = kPath,
                     bool start = true)
        : t(seed, keeping(disk, path)), front(t.app.front())
    {
        t.host.answers.assign(2000, false);
        t.host.whileShown = [this](Game&, FormId form) {
            if (form == FormId::Chart) front.click(ChartScreen::kExit);
            else if (form != FormId::MainScreen) front.close(form);
        };
        auto box = [this](Game&) {
            if (++boxes == killAtBox) throw Killed{};
        };
        t.host.whileMessage = box;
        t.host.whileQuestion = box;
        if (start) t.app.start();
    }
    Game& game() { return t.game; }
    void click(Control c) { front.click(c); }
    void begin() { click(StartPanel::kBegin); }
    void carryOn() { click(StartPanel::kContinue); }
    void play(int days)
    {
        for (int d = 0; d < days; ++d) {
            click(MainScreen::kNextMatch);
            front.advanceTo(front.now() + 1700);
        }
    }
    int logged(const char* kind) const
    {
        int n = 0;
        for (const test::Box& b : t.host.log) n += b.kind == kind;
        return n;
    }
};

// A journal line's check, as the game takes it: FNV-1a over the line
// before's check and this line's body.
std::string chainedCheck(const std::string& before, const std::string& body)
{
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : before + body) h = (h ^ c) * 1099511628211ull;
    char check[17];
    std::snprintf(check, sizeof check, "%016llx", static_cast<unsigned long long>(h));
    return check;
}

std::string slurp(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---- The whole-career file --------------------------------------------------

TEST(KeptCareer, WhatIsWrittenReadsBackWhole)
{
    test::MemoryDisk disk;
    Program r(disk, 3);
    r.begin();
    r.play(3);
    // Texts the format must carry unchanged: quotes, line ends, markup, and
    // a name in another encoding, as an old player file can bring one.
    r.t.sheet().namess = "O'Brien \"Bo\"\r\n<b>caf\xE9</b>";
    r.t.sheet().appendHistory("caf\xE9 \xF0\x9F\x8F\x8F");
    r.game().setEnabled(MainScreen::kSave, false);
    r.game().setTimerEnabled(TimerId::GoalCheck, true);
    mainScreenOf(r.game()).end = EndOfCareer{Ending::MatchFixing, 17};
    KeptCareer k = captureCareer(r.game());
    k.career = "0123456789abcdef";
    k.journal = {1234, 56, "fedcba9876543210"};
    k.unknown.members = {{"tour", "{\"leg\":2}"}};
    k.unknown.fields = {{"captaincy", "\"vice\""}};
    std::string why;
    const auto back = readKept(keptText(k), r.game(), why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(*back, k);
    EXPECT_EQ(back->days.size(), 3u);
    EXPECT_EQ(back->fields[0].second, "O'Brien \"Bo\"\r\n<b>caf\xE9</b>");
}

TEST(KeptCareer, AFileChangedOutsideTheGameOrBeyondItsBoundsIsRefused)
{
    test::MemoryDisk disk;
    Program r(disk, 3);
    r.begin();
    const std::string good = keptText(captureCareer(r.game()));
    auto edited = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // A document of the game's own with one part changed and its check
    // taken again, as a newer version (or a forger) would write it.
    auto rechecked = [&](auto change) {
        nlohmann::json doc = nlohmann::json::parse(good);
        doc.erase("check");
        change(doc);
        // The check is the game's: taken over the compact sorted text.
        std::uint64_t h = 14695981039346656037ull;
        for (unsigned char c : doc.dump()) h = (h ^ c) * 1099511628211ull;
        char check[17];
        std::snprintf(check, sizeof check, "%016llx", static_cast<unsigned long long>(h));
        doc["check"] = check;
        return doc.dump(2);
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
        {"its check taken away", edited("\"check\"", "\"cheque\""), "changed outside the game"},
        {"a newer version that reads as this one",
         rechecked([](nlohmann::json& d) { d["version"] = 3; }), nullptr},
        {"a newer version that this one cannot read", rechecked([](nlohmann::json& d) {
             d["version"] = 4;
             d["needs"] = 3;
         }),
         "newer version"},
        {"a History line past its bound", rechecked([](nlohmann::json& d) {
             d["history"] = {std::string(kHistoryLineBytes + 1, 'x')};
         }),
         "not a kept career"},
        {"more History lines than a career has", rechecked([](nlohmann::json& d) {
             d["history"] = nlohmann::json::array();
             for (std::size_t i = 0; i <= kHistoryLines; ++i) d["history"].push_back("1");
         }),
         "not a kept career"},
        // A clock at the end of the 64-bit range overflowed the timers' sums
        // as the career was taken up.
        {"a clock past its bound", rechecked([](nlohmann::json& d) { d["clock"] = INT64_MAX; }),
         "not a kept career"},
        // A text where a flag belongs threw out of the reader (of this
        // version's files and of the last release's).
        {"a text for a flag", rechecked([](nlohmann::json& d) { d["retired"] = "yes"; }),
         "not a kept career"},
        {"a text for a flag of the last release", rechecked([](nlohmann::json& d) {
             d["version"] = 1;
             d["ended"] = "yes";
         }),
         "not a kept career"},
        // 50,000 brackets: refused before anything recursive runs over it.
        {"nested deeper than a career", std::string(50000, '[') + std::string(50000, ']'),
         "not a kept career"},
        {"cut short", good.substr(0, good.size() / 2), "not a kept career"},
        {"empty", "", "not a kept career"},
        {"something else", "[1, 2, 3]", "not a kept career"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        const auto kept = readKept(c.text, r.game(), why);
        EXPECT_EQ(kept.has_value(), c.why == nullptr) << why;
        if (c.why) {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
}

// Files kept by Willowtide 2.60 (career.json, version 1): a new career, one
// 43 matches into a scenario, and one ended by bankruptcy. Each is read,
// keeps what it held, and continues.
TEST(KeptCareer, EveryFileOfTheLastReleaseContinues)
{
    const std::filesystem::path fixtures =
        std::filesystem::path(__FILE__).parent_path() / "fixtures-2.60";
    const struct {
        const char* file;
        bool ended;
        const char* matches;
        std::size_t days;
    } rows[] = {
        {"fresh.json", false, "0", 0}, {"mid.json", false, "43", 3}, {"ended.json", true, "1", 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        test::MemoryDisk disk;
        disk.files[kPath] = slurp(fixtures / row.file);
        Program r(disk, 8);
        EXPECT_TRUE(r.t.host.messages().empty());
        ASSERT_TRUE(r.game().commandShown(StartPanel::kContinue));
        EXPECT_EQ(r.game().commandShown(StartPanel::kNewCareer), row.ended);
        r.carryOn();
        ASSERT_TRUE(r.game().shown(FormId::MainScreen));
        EXPECT_EQ(r.t.sheet().matches.text(), row.matches);
        EXPECT_EQ(mainScreenOf(r.game()).days.size(), row.days);  // from the History
        EXPECT_EQ(r.game().commandEnabled(MainScreen::kNextMatch), !row.ended);
        if (!row.ended) {
            r.play(2);
            EXPECT_EQ(mainScreenOf(r.game()).days.size(), row.days + 2);
        }
        r.t.app.close();
        std::string why;
        const auto now = readKept(disk.files.at(kPath), r.game(), why);
        ASSERT_TRUE(now) << why;  // written back in this version's form
        EXPECT_FALSE(now->career.empty());
    }
}

// A career of the last release taken up here starts a journal from the
// whole career it was. With that career's own file gone, CONTINUE took the
// journal for one begun by BEGIN and read a start it did not have (a crash
// on every start): the career goes on from the journal's own start.
TEST(Keeper, AJournalBegunFromAnOldCareerContinuesWithoutItsFile)
{
    test::MemoryDisk disk;
    disk.files[kPath] =
        slurp(std::filesystem::path(__FILE__).parent_path() / "fixtures-2.60" / "mid.json");
    std::string matches;
    std::vector<std::string> history;
    {
        Program first(disk, 8);
        first.carryOn();
        first.play(2);
        matches = first.t.sheet().matches.text();
        history = first.t.sheet().history();
    }  // killed: nothing more written
    disk.files.erase(kPath);
    Program second(disk, 9);
    ASSERT_TRUE(second.game().commandShown(StartPanel::kContinue));
    second.carryOn();
    EXPECT_TRUE(second.t.host.messages().empty());
    ASSERT_TRUE(second.game().shown(FormId::MainScreen));
    EXPECT_EQ(second.t.sheet().matches.text(), matches);
    EXPECT_EQ(second.t.sheet().history(), history);
}

// A version after this one adds a field, a command and a timer: this one
// keeps them untouched, and the career continues.
TEST(KeptCareer, WhatANewerVersionAddsIsKeptAndWrittenBack)
{
    test::MemoryDisk disk;
    {
        Program first(disk, 4);
        first.begin();
        first.play(2);
        first.t.app.close();
    }
    nlohmann::json doc = nlohmann::json::parse(disk.files.at(kPath));
    doc.erase("check");
    doc["version"] = 3;
    doc["sheet"]["captaincy"] = "vice";
    doc["commands"]["Command11"] = false;
    doc["timers"]["Timer8"] = {{"enabled", true}, {"dueIn", 40}, {"phase", "new"}};
    doc["tour"] = {{"leg", 2}};
    doc["sheet"].erase("well");  // a field this version has and the file lacks
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : doc.dump()) h = (h ^ c) * 1099511628211ull;
    char check[17];
    std::snprintf(check, sizeof check, "%016llx", static_cast<unsigned long long>(h));
    doc["check"] = check;
    disk.files[kPath] = doc.dump(2);

    Program second(disk, 5);
    ASSERT_TRUE(second.game().commandShown(StartPanel::kContinue))
        << second.t.host.messages().size();
    second.carryOn();
    EXPECT_EQ(second.t.sheet().well.text(), "0");  // a new career's value
    second.play(1);
    second.t.app.close();
    const nlohmann::json back = nlohmann::json::parse(disk.files.at(kPath));
    EXPECT_EQ(back.at("sheet").at("captaincy"), "vice");
    EXPECT_EQ(back.at("commands").at("Command11"), false);
    EXPECT_EQ(back.at("timers").at("Timer8").at("phase"), "new");
    EXPECT_EQ(back.at("tour").at("leg"), 2);
}

TEST(KeptCareer, DaysAreReadFromAHistoryKeptBeforeTheGameKeptThem)
{
    const std::vector<std::string> history = {
        "1: R.Halvern scored 65 (82) (New H.S)", "R.Halvern has been promoted to captain",
        "3: R.Halvern has pulled a muscle",      "3: R.Halvern scored 17* (30)",
        "4: Mr 5: scored (7) scored 0 (1)",  // a name that holds anything
    };
    const std::vector<DayFigures> days = daysFromHistory(history);
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[0], (DayFigures{1, 65, 82, false, true, 0, false}));
    EXPECT_EQ(days[1].notOut, true);
    EXPECT_EQ(days[1].score, 17);
    EXPECT_GT(days[1].event, 0);  // the injury of that day
    EXPECT_EQ(days[2], (DayFigures{4, 0, 1, false, false, 0, false}));
}

// ---- The journal --------------------------------------------------------------

TEST(JournalFile, EveryStepReadsBackAndALineCutShortIsDropped)
{
    test::MemoryDisk disk;
    Program r(disk, 2);
    JournalStart start;
    start.career = "00000000000000ab";
    start.begin = JournalStart::Begin{5, 9, r.game().chance().state()};
    std::string check;
    std::string text = journalHead(start, check);
    const std::vector<Step> steps = {
        {.kind = Step::Kind::Click, .at = 10, .control = MainScreen::kNextMatch},
        {.kind = Step::Kind::Type,
         .at = 11,
         .control = {FormId::MainScreen, "Text1"},
         .text = "caf\xE9\n"},
        {.kind = Step::Kind::Close, .at = 12, .control = {FormId::RecordBook, ""}},
        {.kind = Step::Kind::Tick, .at = 13, .control = {FormId::MainScreen, "Timer6"}},
        {.kind = Step::Kind::Seed, .at = 14, .number = 77},
        {.kind = Step::Kind::Roll, .at = 15, .number = -3},
        {.kind = Step::Kind::Ok, .at = 16},
        {.kind = Step::Kind::Yes, .at = 17},
        {.kind = Step::Kind::No, .at = 18},
        {.kind = Step::Kind::Text, .at = 19, .text = ""},
        {.kind = Step::Kind::Cancel, .at = 20},
        {.kind = Step::Kind::File, .at = 21, .text = "/home/x/tour.wlt"},
        {.kind = Step::Kind::World, .at = 22, .text = "+\"A\",\"1\"\r\n", .what = "read"},
        {.kind = Step::Kind::Quit, .at = 23},
        {.kind = Step::Kind::Run, .at = 24},
        {.kind = Step::Kind::Mark, .at = 25},
    };
    for (const Step& s : steps) text += journalLine(s, check);
    std::string why;
    const auto back = readJournal(text + "{\"t\":26,\"k\":\"o", r.game(), why);  // cut short
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->start.career, start.career);
    ASSERT_TRUE(back->start.begin);
    EXPECT_EQ(back->start.begin->clock, 5);
    ASSERT_EQ(back->steps.size(), steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(back->steps[i], steps[i]) << i;
    EXPECT_EQ(back->end.bytes, text.size());

    // A line changed by hand before others is found out.
    std::string changed = text;
    changed.replace(changed.find("\"n\":77"), 6, "\"n\":78");
    EXPECT_FALSE(readJournal(changed, r.game(), why));
    EXPECT_NE(why.find("changed outside the game"), std::string::npos) << why;

    // A head with a number where a text belongs threw out of the reader.
    for (const char* head :
         {R"({"journal":1,"version":1,"career":"ab","begin":{}})",
          R"({"journal":"willowtide journal","version":1,"career":"ab","begin":3})",
          R"({"journal":"willowtide journal","version":1,"career":"ab",)"
          R"("begin":{"clock":0,"seed":5,"chance":""}})"}) {
        SCOPED_TRACE(head);
        std::string body = head;
        body.pop_back();
        const std::string lines = body + ",\"h\":\"" + chainedCheck("", head) + "\"}\n";
        EXPECT_FALSE(readJournal(lines, r.game(), why));
        EXPECT_NE(why.find("not a journal"), std::string::npos) << why;
    }

    // A chance state the source could not take up: the rehearsal and the
    // game each drew their own, and CONTINUE met a step that did not fit.
    JournalStart garbled = start;
    garbled.begin->chance[garbled.begin->chance.size() / 2] = 'A';
    EXPECT_FALSE(readJournal(journalHead(garbled, check), r.game(), why));
    EXPECT_NE(why.find("not a journal"), std::string::npos) << why;

    // Clocks at the end of the 64-bit range overflowed the timers' sums as
    // the journal was played again: refused, with their checks right.
    JournalStart late = start;
    late.begin->clock = kLatestClock + 1;
    check.clear();
    EXPECT_FALSE(readJournal(journalHead(late, check), r.game(), why));
    EXPECT_NE(why.find("not a journal"), std::string::npos) << why;
    for (const std::int64_t at : {std::int64_t{-1}, kLatestClock + 1, INT64_MAX}) {
        SCOPED_TRACE(at);
        std::string lines = journalHead(start, check);
        lines += journalLine({.kind = Step::Kind::Ok, .at = at}, check);
        EXPECT_FALSE(readJournal(lines, r.game(), why));
        EXPECT_NE(why.find("cannot play"), std::string::npos) << why;
    }
}

// ---- Keeping -----------------------------------------------------------------

TEST(Keeper, AnIdleGameWritesNothingAndCloseKeepsTheWholeCareer)
{
    test::MemoryDisk disk;
    Program r(disk, 5);
    r.begin();
    r.front.advanceTo(r.front.now() + 2000);  // bounds and value settle
    const int settled = disk.writes;
    const std::string journal = disk.files.at(kJournal);
    r.front.advanceTo(r.front.now() + 60000);  // a minute: 200 scandal draws, nothing changed
    EXPECT_EQ(disk.writes, settled);
    EXPECT_EQ(disk.files.at(kJournal), journal);

    r.front.setText({FormId::MainScreen, "Text1"}, "40");  // one step, one line
    EXPECT_EQ(std::count(disk.files.at(kJournal).begin(), disk.files.at(kJournal).end(), '\n'),
              std::count(journal.begin(), journal.end(), '\n') + 1);
    r.front.advanceTo(r.front.now() + 3000);
    r.t.app.close();  // the draws since are kept now, with the whole career
    std::string why;
    const auto kept = readKept(disk.files.at(kPath), r.game(), why);
    ASSERT_TRUE(kept) << why;
    EXPECT_EQ(kept->chance, r.game().chance().state());
    EXPECT_EQ(kept->clock, r.front.now());
}

TEST(Keeper, ContinueTakesTheCareerUpExactlyAsItWasLeft)
{
    test::MemoryDisk disk;
    std::optional<KeptCareer> left;
    {
        Program first(disk, 11);
        first.begin();
        first.play(4);
        first.front.setText({FormId::MainScreen, "Text1"}, "120");
        first.t.app.close();
        left = captureCareer(first.game());
    }
    Program second(disk, 99);
    EXPECT_TRUE(second.game().commandShown(StartPanel::kContinue));
    EXPECT_FALSE(second.game().commandShown(StartPanel::kNewCareer));
    second.carryOn();
    EXPECT_TRUE(second.game().shown(FormId::MainScreen));
    EXPECT_EQ(captureCareer(second.game()), *left);  // figures, History, days, flags, phases, draws
    EXPECT_FALSE(second.game().commandShown(StartPanel::kContinue));
    EXPECT_EQ(second.logged("history"), 0);  // the lines are there, not told again
}

// The promise: the program killed at any box of a career (an innings, an
// event, an honour, the bankruptcy that ends it) and taken up again ends
// exactly as the career played without a kill. No box re-rolled, none lost.
TEST(Keeper, AProgramKilledAtAnyBoxComesBackToTheSameOutcome)
{
    // Ten match days, each pressed at its own moment of the clock, the last
    // after the money has run out: the bankruptcy comes between them.
    constexpr int kDays = 10;
    auto career = [](Program& p, int fromDay) {
        for (int d = fromDay; d < kDays && p.game().commandEnabled(MainScreen::kNextMatch); ++d) {
            p.front.advanceTo(1700 * (d + 1));
            if (d == kDays - 1) p.front.setText({FormId::MainScreen, "money"}, "0");
            else p.click(MainScreen::kNextMatch);
        }
        p.front.advanceTo(1700 * (kDays + 1));
    };
    test::MemoryDisk referenceDisk;
    Program reference(referenceDisk, 21);
    reference.begin();
    career(reference, 0);
    const KeptCareer expected = captureCareer(reference.game());
    const int boxes = reference.boxes;
    ASSERT_GT(boxes, kDays);
    EXPECT_EQ(careerEnding(reference.game()), Ending::Bankruptcy);

    for (int kill = 1; kill <= boxes; ++kill) {
        SCOPED_TRACE("killed at box " + std::to_string(kill));
        test::MemoryDisk disk;
        int daysDone = 0;
        {
            Program killed(disk, 21);
            killed.killAtBox = kill;
            try {
                killed.begin();
                career(killed, 0);
            } catch (const Killed&) {
            }
            daysDone = static_cast<int>(mainScreenOf(killed.game()).days.size());
        }
        Program again(disk, 77);  // another seed: the draws are the career's
        ASSERT_TRUE(again.game().commandShown(StartPanel::kContinue));
        again.carryOn();
        const int shown = static_cast<int>(mainScreenOf(again.game()).days.size());
        EXPECT_GE(shown, daysDone);
        if (again.game().shown(FormId::MainScreen)) career(again, shown);
        const KeptCareer got = captureCareer(again.game());
        EXPECT_EQ(got.fields, expected.fields);
        EXPECT_EQ(got.history, expected.history);
        EXPECT_EQ(got.days, expected.days);
        EXPECT_EQ(got.end, expected.end);
        EXPECT_EQ(got.mainScreen.commands, expected.mainScreen.commands);
        if (testing::Test::HasFailure()) break;
    }
}

// Every career is a replay: its journal, played again on a game of its
// own from its start, ends where the career stands, whatever happened on
// the way (a restart, a kill, a saved and opened player, the record book).
TEST(Keeper, AJournalPlayedAgainEndsWhereTheCareerStands)
{
    test::MemoryDisk disk;
    {
        Program first(disk, 31);
        first.begin();
        first.play(3);
        first.t.host.files.push_back("/saves/me.wlt");
        first.click(MainScreen::kSave);
        first.click(MainScreen::kRecords);  // the book is made, read and written
        first.front.advanceTo(first.front.now() + 40);
        first.t.app.close();
    }
    {
        Program second(disk, 32);
        second.carryOn();
        second.play(2);
        second.killAtBox = second.boxes + 2;
        try {
            second.play(1);
        } catch (const Killed&) {
        }
    }
    std::optional<KeptCareer> stands;
    {
        Program third(disk, 33);
        third.carryOn();
        third.t.host.files.push_back("/saves/me.wlt");
        third.click(MainScreen::kOpen);
        third.play(2);
        third.t.app.close();
        stands = captureCareer(third.game());
    }
    std::string why;
    const auto replayed = replayJournal(disk.files.at(kJournal), why);
    ASSERT_TRUE(replayed) << why;
    EXPECT_EQ(replayed->career.fields, stands->fields);
    EXPECT_EQ(replayed->career.history, stands->history);
    EXPECT_EQ(replayed->career.days, stands->days);
    EXPECT_EQ(replayed->career.mainScreen.commands, stands->mainScreen.commands);
    EXPECT_EQ(replayed->career.chance, stands->chance);
    EXPECT_FALSE(replayed->endedInAStep);
}

// Keeping costs the same on day 10 and day 300: a line a step, and the
// whole career written only as often as the journal has grown by half of
// it since.
TEST(Keeper, TheWholeCareerIsWrittenOnlyNowAndThen)
{
    test::MemoryDisk disk;
    Program r(disk, 41);
    r.begin();
    r.front.setText({FormId::MainScreen, "money"}, "900000");
    r.front.setText({FormId::MainScreen, "skill"}, "900");
    r.front.setText({FormId::MainScreen, "bat"}, "100000");  // past 16 bits: never worn down
    int whole = 0;
    std::string last;
    for (int day = 0; day < 300 && r.game().commandEnabled(MainScreen::kNextMatch); ++day) {
        r.click(MainScreen::kPhysio);
        r.play(1);
        if (disk.files.count(kPath) && disk.files.at(kPath) != last) {
            ++whole;
            last = disk.files.at(kPath);
        }
    }
    EXPECT_GE(mainScreenOf(r.game()).days.size(), 100u);
    EXPECT_LT(whole, 20);
}

// A step long after the career was last kept whole keeps it whole again: a
// kill after it must not leave CONTINUE to tick through the idle hours, past
// the day it plays at most.
TEST(Keeper, AStepLongAfterTheLastKeepKeepsTheWholeCareer)
{
    test::MemoryDisk disk;
    Program r(disk, 43);
    r.begin();
    r.play(2);
    const std::string before = disk.files.at(kPath);
    r.click(MainScreen::kPhysio);  // soon after: the journal holds it
    EXPECT_EQ(disk.files.at(kPath), before);
    r.front.advanceTo(r.front.now() + 2LL * 3600 * 1000);
    r.click(MainScreen::kPhysio);
    EXPECT_NE(disk.files.at(kPath), before);
}

TEST(Keeper, BeginAsksOnceWhileAKeptCareerWaitsAndTheReplacedOneCanComeBack)
{
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace ? "Yes" : "No");
        test::MemoryDisk disk;
        std::optional<KeptCareer> first;
        {
            Program one(disk, 11);
            one.begin();
            one.play(2);
            one.t.app.close();
            first = captureCareer(one.game());
        }
        Program two(disk, 12);
        two.t.host.answers.assign({replace});
        two.begin();
        ASSERT_EQ(two.logged("question"), 1);
        EXPECT_EQ(two.t.host.log.front().text, CareerKeeper::kReplaceQuestion);
        EXPECT_EQ(two.t.host.defaults.front(), Default::No);  // Enter keeps the kept career
        EXPECT_EQ(two.game().created(FormId::MainScreen), replace);
        EXPECT_EQ(two.game().commandShown(StartPanel::kContinue), !replace);
        if (!replace) continue;
        EXPECT_EQ(two.t.sheet().matches.text(), "0");  // a new career
        EXPECT_TRUE(disk.files.count(kPrevious));      // the old one one level back
        two.play(1);
        two.t.app.close();

        Program three(disk, 13);
        ASSERT_TRUE(three.game().commandShown(StartPanel::kPrevious));
        three.t.host.answers.assign({true});
        three.click(StartPanel::kPrevious);
        ASSERT_TRUE(three.game().shown(FormId::MainScreen));
        EXPECT_EQ(captureCareer(three.game()).fields, first->fields);
        three.t.app.close();
        Program four(disk, 14);  // and the new one is one level back now
        four.t.host.answers.assign({true});
        four.click(StartPanel::kPrevious);
        EXPECT_EQ(four.t.sheet().matches.text(), "1");
    }
}

TEST(Keeper, AnEndedCareerCanBeLookedAtAndBeginStartsAfreshWithoutAsking)
{
    test::MemoryDisk disk;
    {
        Program first(disk, 11);
        first.begin();
        first.front.setText({FormId::MainScreen, "money"}, "0");
        first.front.advanceTo(first.front.now() + 10);  // bankrupt
        ASSERT_EQ(careerEnding(first.game()), Ending::Bankruptcy);
        first.t.app.close();
    }
    {
        Program look(disk, 12);
        EXPECT_TRUE(look.game().commandShown(StartPanel::kContinue));
        EXPECT_TRUE(look.game().commandShown(StartPanel::kNewCareer));
        look.carryOn();
        EXPECT_TRUE(look.game().shown(FormId::MainScreen));
        EXPECT_EQ(careerEnding(look.game()), Ending::Bankruptcy);
        EXPECT_FALSE(look.game().commandEnabled(MainScreen::kNextMatch));
    }
    Program again(disk, 13);
    again.begin();
    EXPECT_EQ(again.logged("question"), 0);
    EXPECT_TRUE(again.game().shown(FormId::MainScreen));
    EXPECT_EQ(again.t.sheet().matches.text(), "0");
    EXPECT_TRUE(disk.files.count(kPrevious));
}

// A journal whose last steps do not fit the game (changed by another
// program, or by hand with its checks taken again) is not played: CONTINUE
// says so and goes on from the career last kept whole.
TEST(Keeper, StepsThatDoNotFitAreNotPlayed)
{
    test::MemoryDisk disk;
    {
        Program first(disk, 5);
        first.begin();
        first.play(1);
        first.t.app.close();
    }
    test::TestGame reader;
    std::string why;
    const KeptCareer whole = *readKept(disk.files.at(kPath), reader.game, why);
    const std::string journal = disk.files.at(kJournal);
    const struct {
        const char* what;
        Step step;
        const char* why;
    } rows[] = {
        {"an answer no rule asks for",
         {.kind = Step::Kind::Yes, .at = whole.clock + 5},
         "where no rule asks"},
        // A hand-made journal's press years on held CONTINUE while every
        // tick on the way was played.
        {"a press more than a day on",
         {.kind = Step::Kind::Click,
          .at = whole.clock + kLongestReplay + 1,
          .control = MainScreen::kNextMatch},
         "more than a day"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::string check = whole.journal.check;
        disk.files[kJournal] =
            journal.substr(0, whole.journal.bytes) + journalLine(row.step, check);
        disk.files[kPath] = keptText(whole);
        Program r(disk, 6);
        r.carryOn();
        ASSERT_EQ(r.t.host.messages().size(), 1u);
        EXPECT_NE(r.t.host.messages()[0].find("could not be played again"), std::string::npos);
        EXPECT_NE(r.t.host.messages()[0].find(row.why), std::string::npos)
            << r.t.host.messages()[0];
        EXPECT_TRUE(r.game().shown(FormId::MainScreen));
        EXPECT_EQ(r.t.sheet().matches.text(), "1");
    }
}

TEST(Keeper, AFileThatCannotBeTakenUpIsRefusedOnceAndMovedAsideWithItsJournal)
{
    test::MemoryDisk disk;
    {
        Program first(disk, 11);
        first.begin();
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
        const std::string journal = disk.files.at(kJournal);
        Program r(disk, 12);
        const auto messages = r.t.host.messages();
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_NE(messages[0].find(kPath), std::string::npos) << messages[0];
        EXPECT_NE(messages[0].find(c.aside), std::string::npos) << messages[0];
        EXPECT_EQ(disk.files.at(c.aside), c.text);  // moved, never deleted
        const std::string journalAside =
            std::string(kJournal) + std::string(c.aside).substr(std::string(kPath).size());
        EXPECT_EQ(disk.files.at(journalAside), journal);
        EXPECT_FALSE(disk.files.count(kPath));
        EXPECT_FALSE(r.game().commandShown(StartPanel::kContinue));
        r.begin();  // the game starts as if there were none
        EXPECT_TRUE(r.game().shown(FormId::MainScreen));
        r.t.app.close();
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
        r.begin();
        r.play(1);
        r.t.app.close();
        EXPECT_EQ(disk.files.at(kPath), "not a career");
        EXPECT_FALSE(disk.files.count(kJournal));
        for (const std::string& a : aside) EXPECT_EQ(disk.files.at(a), "refused before") << a;
    }
}

TEST(Keeper, AFailingWriteIsToldOnceAndTriedAgainAtTheNextRest)
{
    test::MemoryDisk disk;
    Program r(disk, 12);
    disk.failWrites = true;
    r.begin();
    r.front.setText({FormId::MainScreen, "Text1"}, "10");
    r.front.setText({FormId::MainScreen, "Text1"}, "20");
    EXPECT_EQ(r.t.host.messages().size(), 1u);
    disk.failWrites = false;
    r.front.setText({FormId::MainScreen, "Text1"}, "30");
    r.front.setText({FormId::MainScreen, "Text1"}, "40");
    r.t.app.close();
    Program again(disk, 13);
    again.carryOn();
    EXPECT_EQ(again.t.sheet().Text1.text(), "40");
}

// Two programs on one data folder never both keep the career: the second
// asks; No plays on without keeping, Yes takes the career over and the
// first stops keeping it and says so when it next acts.
TEST(Keeper, TwoProgramsNeverKeepTheSameCareerAtOnce)
{
#ifdef __EMSCRIPTEN__
    // WebAssembly's flock refuses no one; the page claims its career with a
    // Web Lock instead (the page's test of two tabs).
    GTEST_SKIP() << "flock is the machine's, not WebAssembly's";
#endif
    for (const bool takeOver : {false, true}) {
        SCOPED_TRACE(takeOver ? "taken over" : "played on without keeping");
        const auto folder =
            std::filesystem::path(::testing::TempDir()) /
            ("willowtide-two-" + std::to_string(::getpid()) + (takeOver ? "y" : "n"));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        const std::string path = (folder / "career.json").string();
        RealFileSystem disk;
        Program first(disk, 51, path);
        first.begin();
        first.play(3);  // kept whole at its rests; the first program goes on
        const std::string kept = slurp(path);

        Program second(disk, 52, path, false);
        second.t.host.answers.push_front(takeOver);
        second.t.app.start();
        ASSERT_GE(second.logged("question"), 1);
        EXPECT_EQ(second.t.host.log.back().text, CareerKeeper::kOpenElsewhere);
        second.carryOn();
        second.play(2);
        second.t.app.close();
        const std::string afterSecond = slurp(path);
        EXPECT_EQ(afterSecond == kept, !takeOver);

        first.play(1);  // the first acts again
        const auto told = first.t.host.messages();
        EXPECT_EQ(std::find(told.begin(), told.end(), CareerKeeper::kTakenOver) != told.end(),
                  takeOver);
        first.t.app.close();
        if (takeOver) {
            EXPECT_EQ(slurp(path), afterSecond);  // never written over
        }
        std::filesystem::remove_all(folder);
    }
}

}  // namespace
}  // namespace wt

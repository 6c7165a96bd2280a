#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/script/ScriptHost.h"
#include "host/sim/Simulation.h"
#include "sim/Difficulty.h"
#include "sim/Outlook.h"
#include "sim/OutlookText.h"
#include "support/MemoryDisk.h"

namespace wt {
namespace {

// The long career of the scripted cases: two hundred match days of a
// strong, careful batsman.
std::vector<std::string> longCareer()
{
    std::ifstream in(WT_SCRIPTS_DIR "/career_long.txt");
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

std::string run(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    test::MemoryDisk disk;
    std::ostringstream out, err;
    ScriptHost host(out, err, Services{&disk, nullptr});
    std::istringstream in(text);
    EXPECT_EQ(host.run(in), 0) << err.str();
    return out.str();
}

std::string withoutOutlooks(const std::string& output)
{
    std::istringstream in(output);
    std::string kept;
    for (std::string l; std::getline(in, l);)
        if (l.rfind("{\"event\":\"outlook\"", 0) != 0) kept += l + "\n";
    return kept;
}

// The outlook plays on a copy: were it to draw from the career's chance
// source, advance its clock, journal its click or bring the game to a rest,
// the career looked at would go another way than the one that was not.
TEST(Outlook, LeavesTheCareerAsItWas)
{
    const std::vector<std::string> plain = longCareer();
    ASSERT_GT(plain.size(), 100u);
    std::vector<std::string> looked = {"outlook as-i-play 40 3"};
    // After every twentieth match day, once its boxes are answered and
    // its screens left (the clock's wait follows them).
    int presses = 0, opened = 0;
    bool due = false;
    for (const std::string& l : plain) {
        looked.push_back(l);
        if (l == "click Command3") due = ++presses % 20 == 0;
        if (due && l.rfind("wait ", 0) == 0) {
            looked.push_back("click Form1.Outlook");
            ++opened;
            due = false;
        }
    }
    ASSERT_EQ(opened, 10);
    const std::string with = run(looked);
    const std::string without = run(plain);
    EXPECT_EQ(withoutOutlooks(with), without);
    EXPECT_NE(with, without);  // the ten outlooks were told
}

CareerCopy midCareer()
{
    std::vector<std::string> lines = longCareer();
    int presses = 0;
    std::vector<std::string> part;
    for (const std::string& l : lines) {
        part.push_back(l);
        if (l == "click Command3") ++presses;
        if (presses == 30 && l.rfind("wait ", 0) == 0) break;
    }
    std::string text;
    for (const std::string& l : part) text += l + "\n";
    test::MemoryDisk disk;
    std::ostringstream out, err;
    ScriptHost host(out, err, Services{&disk, nullptr});
    std::istringstream in(text);
    EXPECT_EQ(host.run(in), 0) << err.str();
    return host.app().copyCareer();
}

// Each continuation depends on its number alone and every figure is a
// count: the same seed tells the same on one thread or two, and another
// seed tells something else.
TEST(Outlook, SameFiguresForASeedOnOneOrTwoThreads)
{
    const CareerCopy copy = midCareer();
    for (OutlookStrategy s : kOutlookStrategies) {
        SCOPED_TRACE(outlookStrategyKey(s));
        OutlookRequest r{.start = copy, .strategy = s, .continuations = 100, .seed = 11};
        const std::string one = outlookEventJson(lookAhead(r, 1));
        EXPECT_EQ(outlookEventJson(lookAhead(r, 1)), one);
        EXPECT_EQ(outlookEventJson(lookAhead(r, 2)), one);
        r.seed = 12;
        EXPECT_NE(outlookEventJson(lookAhead(r, 2)), one);
    }
}

TEST(Outlook, FiguresAddUp)
{
    const CareerCopy copy = midCareer();
    const OutlookFigures f = lookAhead(
        {.start = copy, .strategy = OutlookStrategy::Careful, .continuations = 200, .seed = 5}, 2);
    EXPECT_EQ(f.played, 200u);
    std::uint64_t ended = 0;
    for (const Chance95& c : f.ends) {
        ended += c.count;
        EXPECT_LE(c.rate.low, c.rate.share);
        EXPECT_GE(c.rate.high, c.rate.share);
    }
    EXPECT_EQ(ended, 200u);
    ASSERT_GE(f.fan.size(), 2u);
    EXPECT_EQ(f.fan.front().match, f.matches);
    for (std::size_t i = 1; i < f.fan.size(); ++i) {
        EXPECT_LE(f.fan[i].p10, f.fan[i].p50);
        EXPECT_LE(f.fan[i].p50, f.fan[i].p90);
        EXPECT_GE(f.fan[i].p50, f.fan[i - 1].p50);  // career runs never go down
    }
}

// The page looks ahead in a module of its own, from the copy as a text:
// every byte of the book's texts and the whole career go across, and the
// outlook tells the same from them; what is not such a text is refused.
TEST(Outlook, TellsTheSameFromTheCopysText)
{
    CareerCopy copy = midCareer();
    copy.book.holders[0] = "Jem \"12:\" Harrowby\n\xff";
    copy.book.values[1] = "45";  // a record within his reach: its milestone is in reach too
    copy.book.holders[8] = "";

    const std::string text = copyText(copy);
    std::string why;
    const std::optional<CareerCopy> back = readCopy(text, why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->book.holders, copy.book.holders);
    EXPECT_EQ(back->book.values, copy.book.values);
    EXPECT_TRUE(back->career == copy.career);
    const OutlookRequest r{.start = copy, .continuations = 50, .seed = 3};
    OutlookRequest fromText = r;
    fromText.start = *back;
    EXPECT_EQ(outlookEventJson(lookAhead(fromText)), outlookEventJson(lookAhead(r)));

    for (const std::string& bad : {std::string(), text.substr(0, text.size() - 1), text + "x",
                                   "99999999999999999999:" + text, std::string("2:ab")}) {
        why.clear();
        EXPECT_FALSE(readCopy(bad, why));
        EXPECT_FALSE(why.empty());
    }
    // A career changed on the way is refused as a changed kept file is.
    std::string changed = text;
    const std::size_t digit = changed.find_first_of("0123456789", changed.rfind("\"clock\""));
    changed[digit] = changed[digit] == '9' ? '8' : static_cast<char>(changed[digit] + 1);
    EXPECT_FALSE(readCopy(changed, why));
    EXPECT_EQ(why, "it has been changed outside the game");
}

// A cancelled outlook stops early and tells what it played.
TEST(Outlook, CancelStopsAndTellsHowFar)
{
    Outlook o({.start = midCareer(),
               .strategy = OutlookStrategy::Reckless,
               .continuations = 1000,
               .seed = 2});
    EXPECT_FALSE(o.play(25));
    o.cancel();
    EXPECT_TRUE(o.play());
    const OutlookFigures f = o.figures();
    EXPECT_EQ(f.played, 25u);
    EXPECT_NE(outlookSummary(f).find("Stopped after 25 of 1,000"), std::string::npos);
}

// How hard a scenario is: the careful careers that `--simulate --scenario`
// plays when seeded with the file's content key, whatever threads play them.
TEST(Difficulty, IsWhatTheSimulatorTellsOfTheSameCareers)
{
    const std::string path = WT_EXAMPLES_DIR "/newman.SCR";
    std::ifstream in(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    constexpr std::uint64_t careers = 400;

    ScenarioDifficulty once(text, careers);
    EXPECT_TRUE(once.play());
    ScenarioDifficulty twice(text, careers);
    onThreads(2, [&twice] { twice.play(); });
    EXPECT_EQ(twice.won().count, once.won().count);
    EXPECT_EQ(once.done(), careers);

    SimulationSettings s;
    s.careers = careers;
    s.strategy = WT_EXAMPLES_DIR "/careful.txt";
    s.scenario = path;
    s.json = true;
    s.progress = false;
    std::ostringstream out, err;
    ASSERT_EQ(simulate(s, contentKey(text), out, err), 0) << err.str();
    const std::string report = out.str();
    const std::string won = "\"scenario_won\":{\"count\":" + std::to_string(once.won().count) + ",";
    EXPECT_NE(report.find(won), std::string::npos) << report;
    EXPECT_GT(once.won().count, 0u) << "a scenario that some careers win shows the counting";
    EXPECT_LT(once.won().count, careers);

    // Known again by its content alone.
    DifficultyCache cache;
    cache.keep(text, once.won());
    ASSERT_TRUE(cache.find(text));
    EXPECT_EQ(cache.find(text)->count, once.won().count);
    EXPECT_FALSE(cache.find(text + "\r\n"));
}

}  // namespace
}  // namespace wt

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "host/script/ScriptHost.h"
#include "sheet/PlayerSheet.h"
#include "storage/JsonText.h"
#include "support/MemoryDisk.h"

namespace wt {
namespace {

struct Played {
    int status;
    std::string out, err;
};

Played play(const std::string& script, Services services = {}, std::uint64_t seed = 7)
{
    std::istringstream in(script);
    std::ostringstream out, err;
    ScriptHost host(out, err, services);
    int status = host.run(in, seed);
    return {status, out.str(), err.str()};
}

TEST(ScriptHost, NewCareerFromScriptedRolls)
{
    Played r = play(
        "# a new career\n"
        "roll 3 150 80 60 2\n"
        "\n"
        "click UserControl1.Command4\n"
        "expect aggresion 3\n"
        "expect skill 150\n"
        "expect pop 100\n"
        "expect happy 80\n"
        "expect age 22\n"
        "expect Timer6 false\n"
        "print namess Timer1 Command3 History\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"event\":\"show\",\"form\":\"Form1\"}\n"
              "{\"event\":\"print\",\"name\":\"namess\",\"text\":\"R.Halvern\"}\n"
              "{\"event\":\"print\",\"name\":\"Timer1\",\"value\":true}\n"
              "{\"event\":\"print\",\"name\":\"Command3\",\"value\":true}\n"
              "{\"event\":\"print\",\"name\":\"History\",\"lines\":[]}\n");
}

struct ErrorCase {
    const char* script;
    int status;
    const char* errorPart;
};

TEST(ScriptHost, ScriptErrorsNameTheirLine)
{
    const ErrorCase cases[] = {
        {"frobnicate\n", 2, "script:1: unknown command"},
        {"click UserControl1.Command4\nclick UserControl1.Command4\n", 2, "script:2:"},
        {"yes\n", 2, "never asked for"},
        {"roll 6\nclick UserControl1.Command4\n", 2, "roll(5)"},
        {"click UserControl1.Command4\nexpect money 1\nexpect money 350\n", 1,
         "script:2: expected money"},
        {"click Form1.Command3\n", 2, "cannot be reached"},
        {"tick Timer9\n", 2, "no timer"},
        {"wait soon\n", 2, "whole number"},
        // Counts beyond what the player can honour; none may overflow the clock.
        {"wait 9223372036854775807\nwait 1\n", 2, "script:1: a wait must lie between 0 and"},
        {"wait 3600000\nwait 3600001\n", 2, "script:2: a wait must lie between"},
        {"wait 99999999999999999999\n", 2, "script:1: a wait must be a whole number"},
        {"click UserControl1.Command4\ntick Timer1 9223372036854775807\n", 2,
         "script:2: a tick count must lie between 0 and 1000000"},
        {"roll 4294967297\n", 2, "script:1: a roll must lie between"},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.script);
        Played r = play(c.script);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.err.find(c.errorPart), std::string::npos) << r.err;
    }
}

TEST(ScriptHost, ModalScreensRunTheFollowingLinesUntilTheyGo)
{
    Played r = play(
        "click UserControl1.Command4\n"
        "click Command10\n"
        "close Form3\n"
        "set Text1 250\n"
        "print Text1\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out,
              "{\"event\":\"show\",\"form\":\"Form1\"}\n"
              "{\"event\":\"show\",\"form\":\"Form3\"}\n"
              "{\"event\":\"hide\",\"form\":\"Form3\"}\n"
              "{\"event\":\"print\",\"name\":\"Text1\",\"text\":\"250\"}\n");
}

// Whatever bytes a name or a path holds, every line of output is JSON in
// strict UTF-8: well-formed text comes back as it was, and each byte that is
// not UTF-8 comes back as the character of the same number.
TEST(ScriptHost, EveryOutputLineIsStrictUtf8Json)
{
    struct Row {
        const char* what;
        std::string bytes;
        std::string decoded;
    };
    const Row rows[] = {
        {"UTF-8 as it stands", "Zo\xC3\xAB \xE2\x9C\x93 \xE6\x97\xA5 \xF0\x9F\x98\x80",
         "Zo\xC3\xAB \xE2\x9C\x93 \xE6\x97\xA5 \xF0\x9F\x98\x80"},
        {"quotes, backslash, controls", "a\"b\\c\t\x01\x08\x0C\x7F", "a\"b\\c\t\x01\x08\x0C\x7F"},
        {"a Latin-1 byte", "caf\xE9", "caf\xC3\xA9"},
        {"lead bytes F5 to FF", "\xF5\xFE\xFF", "\xC3\xB5\xC3\xBE\xC3\xBF"},
        {"a surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"an overlong form", "\xE0\x80\x80", "\xC3\xA0\xC2\x80\xC2\x80"},
        {"an overlong slash", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
        {"a sequence cut short", "\xE2\x9C!", "\xC3\xA2\xC2\x9C!"},
        {"a stray continuation", "\x80x", "\xC2\x80x"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Played r = play("click UserControl1.Command4\nset namess " + row.bytes +
                        "\nprint namess\ncancel\nclick Command7\nfile " + row.bytes +
                        "\nclick Command7\n");
        ASSERT_EQ(r.status, 0) << r.err;
        std::istringstream lines(r.out);
        std::vector<nlohmann::json> events;
        for (std::string l; std::getline(lines, l);) {
            try {
                events.push_back(nlohmann::json::parse(l));
            } catch (const nlohmann::json::exception& e) {
                ADD_FAILURE() << e.what() << " in " << l;
            }
        }
        ASSERT_GE(events.size(), 4u) << r.out;
        EXPECT_EQ(events[1]["text"], row.decoded);    // the name printed
        EXPECT_EQ(events[3]["answer"], row.decoded);  // the path chosen
    }
}

// The event log writes its texts by hand; nlohmann-json, which reads them
// back everywhere, is the judge of every byte: each single byte, and texts
// that mix escapes, controls, multi-byte characters and bytes that are no
// UTF-8.
TEST(ScriptHost, TextsAreWrittenAsTheJsonLibraryWritesThem)
{
    std::vector<std::string> texts = {
        "", "plain words 123", "a\"b\\c/d\t\x01\x08\x0C\x1F\x7F\r\n",
        "Zo\xC3\xAB \xE2\x9C\x93 \xF0\x9F\x98\x80 caf\xE9 \xED\xA0\x80",
        "\xE2\x9C!\x80x\xC0\xAF\xF4\x90\x80\x80\xFF"};
    for (int b = 0; b < 256; ++b) texts.push_back(std::string(1, static_cast<char>(b)) + "x");
    for (const std::string& t : texts) {
        SCOPED_TRACE(t);
        EXPECT_EQ(jsonString(t), nlohmann::json(validUtf8(t)).dump());
    }
}

// Match days a second and a third apart, as seed 4242 plays them: a bat
// every ninth day, the physio every fourth, the one offer (day 22) refused,
// the chart left at once on the tenth and twentieth.
std::string days(int from, int to)
{
    std::string s;
    for (int d = from; d <= to; ++d) {
        if (d % 9 == 0) s += "type 100\nclick Command2\n";
        if (d % 4 == 0) s += "click Command4\n";
        if (d == 22) s += "no\n";
        s += "click Command3\n";
        if (d % 10 == 0) s += "click Form4.Command4\n";
        s += "wait 1300\n";
    }
    return s;
}

// Everything the main screen holds: every field, the History, every command
// and timer.
std::string printEverything()
{
    std::string s = "print";
    for (const PlayerSheet::Entry& e : PlayerSheet::fields()) s += std::string(" ") + e.name;
    return s +
           " History Command3 Command1 Command4 Command2 Command8 Command9 Command6 Command7 "
           "Command5 Command10 Timer1 averagee Timer2 Timer5 Timer6 Timer7\n";
}

// Seven days, the program closed and started again, CONTINUE: the next
// twenty days are drawn exactly as if it had never been closed, and leave
// everything as twenty-seven days in one run do.
TEST(ScriptHost, RestartAndContinueGoOnWithTheSameDraws)
{
    const std::string opening = "click UserControl1.Command4\nset money 30000\nset skill 900\n" +
                                days(1, 7) + "wait 450\n" + printEverything();
    const std::string rest = days(8, 27) + printEverything();
    test::MemoryDisk keptDisk, straightDisk;
    const Services kept{.files = &keptDisk, .keptCareer = "/data/willowtide/career.json"};
    const Services straight{.files = &straightDisk, .keptCareer = "/data/willowtide/career.json"};
    const Played restarted =
        play(opening + "restart\nprint UserControl1.Continue\nclick UserControl1.Continue\n" + rest,
             kept, 4242);
    const Played once = play(opening + rest, straight, 4242);
    ASSERT_EQ(restarted.status, 0) << restarted.err;
    ASSERT_EQ(once.status, 0) << once.err;

    // The opening is the same in both; then the restarted run offers
    // CONTINUE and shows the main screen again, and from there on both
    // logs are one.
    const auto last = once.out.find("\"name\":\"Timer7\"");  // the opening's last print
    ASSERT_NE(last, std::string::npos);
    const auto cut = once.out.find('\n', last) + 1;
    ASSERT_EQ(restarted.out.substr(0, cut), once.out.substr(0, cut));
    EXPECT_EQ(restarted.out.substr(cut),
              "{\"event\":\"print\",\"name\":\"UserControl1.Continue\",\"value\":true}\n"
              "{\"event\":\"show\",\"form\":\"Form1\"}\n" +
                  once.out.substr(cut));
    EXPECT_NE(once.out.find("\"text\":\"27: R.Halvern scored"), std::string::npos);
}

}  // namespace
}  // namespace wt

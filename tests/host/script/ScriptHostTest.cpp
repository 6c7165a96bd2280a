#include <gtest/gtest.h>

#include <sstream>

#include "host/script/Json.h"
#include "host/script/ScriptHost.h"
#include "sheet/PlayerSheet.h"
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

TEST(Json, EscapesAndKeepsOutputValid)
{
    EXPECT_EQ(jsonString("a\"b\\c\r\n"), "\"a\\\"b\\\\c\\r\\n\"");
    EXPECT_EQ(jsonString("\x01"), "\"\\u0001\"");
    EXPECT_EQ(jsonString("caf\xC3\xA9"), "\"caf\xC3\xA9\"");  // UTF-8 passes through
    EXPECT_EQ(jsonString("caf\xE9"), "\"caf\\u00e9\"");       // a Latin-1 byte is escaped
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

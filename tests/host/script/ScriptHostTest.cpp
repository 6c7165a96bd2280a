#include <gtest/gtest.h>

#include <sstream>

#include "host/script/Json.h"
#include "host/script/ScriptHost.h"

namespace wt {
namespace {

struct Played {
    int status;
    std::string out, err;
};

Played play(const std::string& script)
{
    std::istringstream in(script);
    std::ostringstream out, err;
    ScriptHost host(out, err);
    int status = host.run(in, 7);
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

TEST(Json, EscapesAndKeepsOutputValid)
{
    EXPECT_EQ(jsonString("a\"b\\c\r\n"), "\"a\\\"b\\\\c\\r\\n\"");
    EXPECT_EQ(jsonString("\x01"), "\"\\u0001\"");
    EXPECT_EQ(jsonString("caf\xC3\xA9"), "\"caf\xC3\xA9\"");  // UTF-8 passes through
    EXPECT_EQ(jsonString("caf\xE9"), "\"caf\\u00e9\"");       // a Latin-1 byte is escaped
}

}  // namespace
}  // namespace wt

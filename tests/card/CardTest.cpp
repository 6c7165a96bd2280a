// The career card: what the page holds, that every text on it is escaped,
// and that it reaches for nothing outside itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card/CareerCard.h"
#include "card/Help.h"
#include "career/Career.h"
#include "career/MainScreen.h"
#include "stats/Plot.h"
#include "support/TestGame.h"

namespace wt {
namespace {

// A cap above the number of days returns them all, and a cap of 2 takes the last two without
// reversing them. Not-out innings appear as plain numbers with no mark, and a score of 0 is kept.
TEST(CareerCard, LastScoresComeFromThePlayedDaysOldestFirst)
{
    const std::vector<DayFigures> days = {{.match = 1, .score = 12},
                                          {.match = 2, .score = 0, .notOut = true},
                                          {.match = 3, .score = 45},
                                          {.match = 4, .score = 150, .notOut = true}};
    EXPECT_EQ(lastScores(days, 10), (std::vector<std::string>{"12", "0", "45", "150"}));
    EXPECT_EQ(lastScores(days, 2), (std::vector<std::string>{"45", "150"}));
    EXPECT_TRUE(lastScores({}, 10).empty());
}

TEST(CareerCard, EveryTextIsEscaped)
{
    EXPECT_EQ(escapeHtml("<b a='1'>\"x\" & y</b>"),
              "&lt;b a=&#39;1&#39;&gt;&quot;x&quot; &amp; y&lt;/b&gt;");
    // CR and LF each become a space, which is why two stand between the words, while the control
    // byte 0x01 disappears.
    EXPECT_EQ(escapeHtml("two\r\nlines\x01"), "two  lines");
    // The two UTF-8 bytes of the accented letter must pass through unchanged; treating them as
    // control or special characters would break the name.
    EXPECT_EQ(escapeHtml("caf\xC3\xA9"), "caf\xC3\xA9");
}

// Builds one career and renders its card at the end of SetUp, so changing the sheet inside a test
// does not alter the page. The twelve scores run from 20 to 240 in steps of 20 and add up to 20 *
// 78 = 1560, the total the milestone checks rely on.
struct Card : ::testing::Test {
    test::TestGame t{8};
    std::string page;
    void SetUp() override
    {
        t.begin();
        PlayerSheet& s = t.sheet();
        // The name holds all five characters that escapeHtml replaces, inside markup that would be
        // a live script element if it reached the page raw.
        s.namess = "<script>alert('x')</script> & \"Co\"";
        s.money = "4321";
        s.pop = "64";
        s.average = "45";
        s.myskilll = "9";
        s.well = "1";
        for (int d = 1; d <= 12; ++d) {
            s.appendHistory(std::to_string(d) + ": P scored " + std::to_string(d * 20) + " (9)");
            // The history line and the day's figures are filled in side by side and must agree, as
            // the tests check the page for both.
            mainScreenOf(t.game).days.push_back({.match = d, .score = d * 20, .balls = 9});
        }
        page = careerCard(t.game, "2026-12-14");
    }
    bool has(const std::string& text) const { return page.find(text) != std::string::npos; }
};

TEST_F(Card, HoldsTheFiguresUnderTheirHeadingsTheHonoursHistoryDateAndSeed)
{
    for (const MainScreen::Row& r : MainScreen::rows())
        EXPECT_TRUE(has(std::string(">") + escapeHtml(r.heading) + "</th>")) << r.heading;
    EXPECT_TRUE(has("<td id=\"money\">4321</td>"));
    EXPECT_TRUE(has("<td id=\"pop\">64%</td>"));
    EXPECT_TRUE(has("<li>Captain of the team</li>"));
    EXPECT_TRUE(has("<li>Selected in the World 11</li>"));
    EXPECT_TRUE(has("<li>1000 career runs</li>"));
    // The total of 1560 passes the first milestone but not this one.
    EXPECT_FALSE(has("5000 career runs"));
    EXPECT_TRUE(has("<li>1: P scored 20 (9)</li>"));
    EXPECT_TRUE(has("<li>12: P scored 240 (9)</li>"));
    // The lines carry their match numbers; a numbered list once showed
    // "1. 1: P scored 20".
    EXPECT_FALSE(has("<ol"));
    EXPECT_TRUE(has("<ul class=\"history\">"));
    EXPECT_TRUE(has("2026-12-14"));
    EXPECT_TRUE(has("Career seed " + std::to_string(mainScreenOf(t.game).seed)));
    EXPECT_FALSE(has("<script>"));
    EXPECT_TRUE(has("&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;Co&quot;"));
}

TEST_F(Card, DrawsTheLastTenScoresWithTheChartScreensGeometry)
{
    // Days 3 to 12 scored 60 to 240: bar 1 stands at the 50 band's height,
    // bars 7 to 10 (over 180) at the top; the average of 45 at 4200.
    EXPECT_TRUE(has("id=\"graph1\" x1=\"960\" y1=\"5040\" x2=\"975\" y2=\"3840\""));
    // Bars stand 480 apart, so the sixth starts at 960 + 5 * 480 = 3360. It belongs to day 8,
    // which scored 160.
    EXPECT_TRUE(has("id=\"graph6\" x1=\"3360\" y1=\"5040\" x2=\"3375\" y2=\"2040\""));
    EXPECT_TRUE(has("id=\"graph10\" x1=\"5280\" y1=\"5040\" x2=\"5295\" y2=\"1800\""));
    EXPECT_TRUE(has("id=\"average\" x1=\"720\" y1=\"4200\" x2=\"5880\" y2=\"4200\""));
    EXPECT_TRUE(
        has("id=\"Line1\" x1=\"720\" y1=\"1560\" x2=\"720\" y2=\"5160\" stroke=\"#0000ff\""));
    EXPECT_TRUE(has("viewBox=\"0 0 6480 7080\""));
}

TEST_F(Card, GainsTheBattingRecordAndItsGraph)
{
    EXPECT_TRUE(has("<table id=\"batting\">"));
    EXPECT_TRUE(has("Batting average (runs per dismissal)"));
    // Only matches 11 and 12 fall into this group: 220 + 240 = 460 runs, and both innings count as
    // hundreds, not as fifties.
    EXPECT_TRUE(has("<li>Matches 11-20: 2 innings, 460 runs, 0 fifties, 2 hundreds</li>"));
    EXPECT_TRUE(has("<li>240 in match 12</li>"));
    EXPECT_TRUE(has("<h3>Runs by match</h3>\n<svg"));
}

TEST_F(Card, ReachesForNothingOutsideItself)
{
    // The fixture's name contains a script tag, so the search for its opening also fails if
    // escaping is lost.
    for (const char* outside : {"src=", "href=", "url(", "@import", "<script", "<link", "<img"})
        EXPECT_FALSE(has(outside)) << outside;
    // The one address on the page names the SVG namespace; nothing loads it.
    const auto address = page.find("://");
    // The assertion has to stop the test here, because the next line steps back four characters
    // from this position to reach the scheme's name. The 26 characters compared are the full
    // length of the namespace address.
    ASSERT_NE(address, std::string::npos);
    EXPECT_EQ(page.compare(address - 4, 26, "http://www.w3.org/2000/svg"), 0);
    EXPECT_EQ(page.find("://", address + 1), std::string::npos);
    // The policy tells the browser to load nothing and permits only the page's inline styles, so a
    // stray outside reference would be blocked too.
    EXPECT_TRUE(has("content=\"default-src 'none'; style-src 'unsafe-inline'\""));
}

// The message boxes are compared in click order, the how-to-play text first and the about text
// second. The seed expected in the second is the 5 passed to TestGame.
TEST(Help, TheHelpTextsReachTheHostAndAboutNamesTheSeed)
{
    test::TestGame t(5);
    t.begin();
    t.game.click("Form1.HowToPlay");
    t.game.click("Form1.About");
    const auto boxes = t.host.messages();
    // An assertion, because the lines below index both boxes and would read past the end if one
    // were absent.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], kHowToPlay);
    for (const char* part : {"NEXT MATCH", "TRAINING", "PHYSIO", "BAT", "RETIRE", "POPULAR",
                             "FITNESS", "Bankruptcy", "NEW CAREER", "CONTINUE"})
        EXPECT_NE(boxes[0].find(part), std::string::npos) << part;
    EXPECT_NE(boxes[1].find("This career's seed: 5"), std::string::npos) << boxes[1];
    EXPECT_NE(boxes[1].find("Licence"), std::string::npos);
}

}  // namespace
}  // namespace wt

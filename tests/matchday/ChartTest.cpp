// The charts screen: UPDATE draws the last ten scores and the average by
// height bands, EXIT leaves and empties the strip, the close control
// discards the drawing.
#include <gtest/gtest.h>

#include <functional>

#include "records/ChartScreen.h"
#include "support/TestGame.h"

namespace wt::test {
namespace {

// The references s and chart are bound to parts of g, so g has to stay declared before them.
class ChartTest : public ::testing::Test {
protected:
    TestGame g;
    PlayerSheet& s = g.sheet();
    ChartScreen& chart = g.app.chart();

    void SetUp() override
    {
        g.begin();
        // Set before the first showing, because the screen takes the name for Label11 when it is
        // created and keeps it.
        s.namess = "R.Halvern";
    }

    // Shows the charts screen as the match day does and runs what the person
    // does there; it must leave the screen (EXIT or its close control).
    void showing(std::function<void()> person)
    {
        // The host calls this from inside showModal, so the person's clicks happen while the
        // screen is up. Other forms are ignored.
        g.host.whileShown = [person](Game&, FormId form) {
            if (form == FormId::Chart) person();
        };
        g.game.showModal(FormId::Chart);
        ASSERT_FALSE(g.game.shown(FormId::Chart));
    }
    void click(const char* control)
    {
        // A failed ASSERT returns from click() alone; the test that called it goes on.
        ASSERT_EQ(g.game.click(control), Game::Outcome::Done) << control;
    }
    void fill(const char* text)
    {
        for (int k = 1; k <= 10; ++k) s.chart(k) = text;
    }
    // The upper end of a bar. y grows downwards, so a smaller number is a taller bar.
    int top(int k) const { return chart.bar(k).to.y; }
};

// The rows give the edges of the bands. Up to 150 a band of 20 raises the line by 360, so 11 to 30
// gives 4560 and 31 to 50 gives 4200. The last two bands are 151 to 180 at 2040 and 181 to 200 at
// 1800.
TEST_F(ChartTest, EachValueIsDrawnToTheHeightOfItsBand)
{
    struct Row {
        const char* value;
        int y;
    } rows[] = {
        {"0.5", 4920}, {"10", 4920},  {"11", 4560},  {"30", 4560},  {"31", 4200},
        {"50", 4200},  {"70", 3840},  {"90", 3480},  {"110", 3120}, {"130", 2760},
        {"150", 2400}, {"151", 2040}, {"180", 2040}, {"181", 1800}, {"200", 1800},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("value ") + row.value);
        // Set anew for each row because EXIT empties the strip. The picture outlives EXIT, so a
        // new height also shows that UPDATE redrew it.
        s.chart3 = row.value;
        s.average = row.value;
        showing([&] {
            click("Form4.Command1");
            click("Form4.Command4");
        });
        EXPECT_EQ(top(3), row.y);
        EXPECT_EQ(chart.averageLine().from.y, row.y);
        EXPECT_EQ(chart.averageLine().to.y, row.y);
    }
}

TEST_F(ChartTest, UpdateDrawsTenBarsAndTheAverageAndNothingElseMoves)
{
    // Taken before any drawing, as the resting positions for the comparison at the end.
    const auto before = chart.lines();
    for (int k = 1; k <= 10; ++k) {
        // The bars stand 480 apart, from 960 for bar 1 to 5280 for bar 10. At rest each is a stub
        // of 15 by 15.
        const int x = 960 + 480 * (k - 1);
        EXPECT_EQ(chart.bar(k).from, (Twips{x, 5040})) << "bar " << k;
        EXPECT_EQ(chart.bar(k).to, (Twips{x + 15, 5055})) << "bar " << k;
    }
    EXPECT_EQ(chart.averageLine().from, (Twips{720, 3360}));
    EXPECT_EQ(chart.averageLine().to, (Twips{5880, 3360}));

    fill("200");
    s.average = "45";
    showing([&] {
        click("Form4.Command1");
        click("Form4.Command4");
    });
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(top(k), 1800) << "bar " << k;
    EXPECT_EQ(chart.averageLine().from, (Twips{720, 4200}));
    EXPECT_EQ(chart.averageLine().to, (Twips{5880, 4200}));
    for (std::size_t i = 0; i < before.size(); ++i) {
        const ChartLine& l = chart.lines()[i];
        SCOPED_TRACE(l.name);
        EXPECT_EQ(l.from.x, before[i].from.x);
        EXPECT_EQ(l.to.x, before[i].to.x);
        // Asks whether the name starts with "graph". Of such a line just the y of its far end may
        // move, the average may move at both ends, and other lines stay put.
        if (l.name.rfind("graph", 0) == 0) {
            EXPECT_EQ(l.from, before[i].from);
        } else if (l.name != "average") {
            EXPECT_EQ(l.to, before[i].to);
        }
    }
    // What a script prints: the line's two ends, and the hidden fields.
    EXPECT_EQ(g.game.text("Form4.graph1"), "960,5040,975,1800");
    EXPECT_EQ(g.game.text("Form4.average"), "720,4200,5880,4200");
    EXPECT_EQ(g.game.text("Form4.currentline"), "0");
    // EXIT has set chart10 to 0 by now, but the field keeps the value from the last UPDATE.
    EXPECT_EQ(g.game.text("Form4.currentscore"), "200");  // chart10 as it was
}

TEST_F(ChartTest, NothingReadableAboveZeroLeavesTheBarOrLineWhereItIs)
{
    // The first UPDATE puts every bar and the average at 3120, so a later value that is skipped
    // shows as a line still there.
    fill("100");
    s.average = "100";
    showing([&] {
        click("Form4.Command1");
        // Zero, a negative, a word, an empty text and a number too large for a double all leave
        // their bar alone. Slots 6 to 9 keep 100 and are drawn at 3120 again.
        const char* values[] = {"0", "-5", "abc", "", "1e999"};
        for (int k = 1; k <= 5; ++k) s.chart(k) = values[k - 1];
        s.chart10 = "7";
        s.average = "none";
        click("Form4.Command1");
        EXPECT_EQ(g.game.text("Form4.currentscore"), "7");
        s.average = "-3";
        // A second UPDATE, so that a negative average is tried as well as an unreadable one.
        click("Form4.Command1");
        click("Form4.Command4");
    });
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(top(k), 3120) << "bar " << k;
    EXPECT_EQ(top(10), 4920);
    EXPECT_EQ(chart.averageLine().to.y, 3120);
}

TEST_F(ChartTest, ExitEmptiesTheStripAndKeepsThePicture)
{
    fill("60");
    s.average = "60";
    showing([&] {
        click("Form4.Command1");
        click("Form4.Command4");
    });
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(s.chart(k).text(), "0") << "slot " << k;
    EXPECT_EQ(top(1), 3840);

    // Ten days later: the old picture, and the name from the first showing.
    s.namess = "J.Other";
    showing([&] {
        // EXIT hides the screen without destroying it, so the drawing and the label survive until
        // the next showing, even though the strip and the name have changed.
        EXPECT_EQ(top(1), 3840);
        EXPECT_EQ(g.game.text("Form4.Label11"), "R.Halvern");
        click("Form4.Command4");
    });
}

TEST_F(ChartTest, TheCloseControlDiscardsTheDrawingButNotTheStrip)
{
    fill("60");
    s.average = "60";
    showing([&] {
        EXPECT_EQ(g.game.text("Form4.Label11"), "R.Halvern");
        EXPECT_EQ(g.game.text("Form4.Label23"), "LAST 10 SCORES");
        click("Form4.Command1");
        // Closing destroys the form, which is the difference from EXIT: the lines go back to their
        // resting places and currentscore to 0, while the strip, which belongs to the player's
        // sheet, keeps its scores.
        g.game.close(FormId::Chart);
    });
    EXPECT_FALSE(g.game.created(FormId::Chart));
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(s.chart(k).text(), "60") << "slot " << k;
    EXPECT_EQ(top(1), 5055);
    EXPECT_EQ(chart.averageLine().to.y, 3360);
    EXPECT_EQ(g.game.text("Form4.currentscore"), "0");

    // A fresh screen takes the current name.
    s.namess = "J.Other";
    showing([&] {
        EXPECT_EQ(g.game.text("Form4.Label11"), "J.Other");
        click("Form4.Command4");
    });
}

TEST_F(ChartTest, CommandsCarryTheirCaptionsAndTooltips)
{
    const Element* update = g.game.find("Form4.Command1");
    const Element* exit = g.game.find("Form4.Command4");
    // Stops the test here if a control is missing, before the pointers are used below.
    ASSERT_TRUE(update && exit);
    EXPECT_EQ(update->caption, "UPDATE");
    EXPECT_EQ(update->tooltip, "Upgrade Graph");
    EXPECT_EQ(exit->caption, "EXIT");
    EXPECT_EQ(exit->tooltip, "Exit");
    EXPECT_EQ(g.game.screen(FormId::Chart).caption(), "Willowtide --- Charts");
}

}  // namespace
}  // namespace wt::test

#pragma once
// The chart of the last ten scores (Form4): ten red score bars and a black
// average line over two blue axes. The screen draws nothing by itself:
// UPDATE places the bars and the line from the last-ten strip and the
// average, EXIT leaves and empties the strip.
//
// All geometry lives here, in twips (1/1440 inch) from the screen's top left
// corner, x to the right and y downwards; line widths are in pixels at 96
// dots per inch (15 twips to a pixel). A window only draws what it finds
// here. Every line is also an element whose text reads "x1,y1,x2,y2", so a
// script or a test can print where it stands.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/Element.h"
#include "game/Screen.h"
#include "sheet/Field.h"

namespace wt {

class PlayerSheet;

struct Twips {
    int x = 0;
    int y = 0;
    bool operator==(const Twips&) const = default;
};

enum class Colour { Black, Red, Blue };

struct ChartLine {
    std::string name;
    Twips from;
    Twips to;
    int widthPx = 1;
    Colour colour = Colour::Black;
};

// A text element (its caption or field is on the element of that name)
// with the position of its top left corner.
struct ChartText {
    std::string name;
    Twips topLeft;
};

// Where a command button stands: top left corner and size.
struct ChartButton {
    std::string name;
    Twips topLeft;
    Twips size;
};

class ChartScreen : public Screen {
public:
    ChartScreen();
    static constexpr const char* kCaption = "Willowtide --- Charts";
    static constexpr const char* kTitle = "LAST 10 SCORES";
    static constexpr int kTwipsPerPixel = 15;  // at 96 dots per inch
    static constexpr Twips kSize{6480, 7080};  // the screen's inside
    static constexpr int kBarStartTop = 5055;  // a fresh bar's top: a dot just above the axis

    static constexpr Control kUpdate{FormId::Chart, "Command1"};
    static constexpr Control kExit{FormId::Chart, "Command4"};

    // The second title line takes the player's name.
    void setUp(Game& game) override;
    // Back to a fresh screen: bars and average line at their start, the
    // title and the hidden fields as a new screen has them.
    void discard() override;

    // UPDATE: bars from chart1..chart10 in order, then the average line.
    void update(PlayerSheet& sheet);
    // EXIT: hide the screen, then empty the strip.
    void exit(Game& game);

    // Every line in drawing order: axes, legends, the ten bars, the average.
    const std::vector<ChartLine>& lines() const { return lines_; }
    const ChartLine& bar(int k) const;  // graph1..graph10
    const ChartLine& averageLine() const;
    const std::vector<ChartText>& texts() const { return texts_; }
    const std::vector<ChartButton>& buttons() const { return buttons_; }

    // What the drawing shows, in words, for those who cannot see it: the
    // score each bar was last drawn to (oldest first) and the average.
    std::string textAlternative() const;

    Field& currentline() { return *currentline_; }
    Field& currentscore() { return *currentscore_; }
    Field& title() { return *nameLine_; }

    // The height a value is drawn to (bars and the average line alike), or
    // nullopt for a value of 0 or less: the drawing leaves that one alone.
    static std::optional<int> heightFor(double value);

private:
    std::size_t addLine(ChartLine line);
    void moveLine(std::size_t index, Twips from, Twips to);

    std::array<std::string, 10> drawnScores_{};  // empty: the bar is at its start
    std::string drawnAverage_;
    std::vector<ChartLine> lines_;
    std::vector<Field*> lineEnds_;  // the read-out of each line
    std::vector<ChartText> texts_;
    std::vector<ChartButton> buttons_;
    Field* titleLine_;
    Field* nameLine_;
    Field* currentline_;
    Field* currentscore_;
    std::array<std::size_t, 10> bars_{};
    std::size_t average_ = 0;
};

}  // namespace wt

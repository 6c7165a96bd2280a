/*
 * Builds the chart's labels, lines and buttons once, in the constructor; afterwards the lines only
 * have their ends moved. A line's index in lines_ is also the index of its read-out in lineEnds_,
 * and bars_ and average_ store such indexes, so lines must not be removed or reordered. UPDATE
 * takes texts from the sheet, turns them into heights with heightFor and places the lines with
 * moveLine, which discard also uses to put them back.
 */
#include "records/ChartScreen.h"

#include "game/Game.h"
#include "sheet/Numbers.h"
#include "sheet/PlayerSheet.h"

namespace wt {
namespace {

constexpr const char* kScaleTooltip = "Players average!";

// The bars stand on y 5040; a fresh bar is a dot just above the axis.
constexpr int kBarBase = 5040;
constexpr int kBarWidth = 15;  // the x step between a bar's two ends
// k counts from 1: bar 1 stands at x 960, bar 10 at 960 + 480 * 9 = 5280.
Twips barFoot(int k) { return {960 + 480 * (k - 1), kBarBase}; }
Twips barStartTop(int k) { return {barFoot(k).x + kBarWidth, ChartScreen::kBarStartTop}; }

constexpr Twips kAverageFrom{720, 3360};
constexpr Twips kAverageTo{5880, 3360};

// Each band puts the top beside the scale label of its lower bound; bounds
// are strict, so a value on a bound falls into the band below.
struct HeightBand {
    int above;
    int y;
};
// Must stay in descending order, because heightFor takes the first band that matches: 131 gives
// 2400, while 130 gives 2760.
constexpr HeightBand kHeights[] = {
    {180, 1800}, {150, 2040}, {130, 2400}, {110, 2760}, {90, 3120},
    {70, 3480},  {50, 3840},  {30, 4200},  {10, 4560},  {0, 4920},
};

struct ScaleLabel {
    const char* text;
    int top;
};
constexpr ScaleLabel kScale[] = {
    {"180", 1560}, {"150", 1920}, {"130", 2280}, {"110", 2640}, {"90", 3000},
    {"70", 3360},  {"50", 3720},  {"30", 4080},  {"10", 4440},  {"0", 4800},
};
constexpr int kScaleLeft = 240;
constexpr int kMatchLabelTop = 5280;

std::string ends(const ChartLine& l)
{
    return formatInt(l.from.x) + "," + formatInt(l.from.y) + "," + formatInt(l.to.x) + "," +
           formatInt(l.to.y);
}

}  // namespace

ChartScreen::ChartScreen()
    : Screen(FormId::Chart, kCaption),
      titleLine_(&field(kTitle)),
      nameLine_(&field(kTitle)),
      currentline_(&field("0")),
      currentscore_(&field("0"))
{
    add({.name = "Label23", .kind = Kind::Label, .text = titleLine_});
    texts_.push_back({"Label23", {1680, 240}});
    add({.name = "Label11", .kind = Kind::Label, .text = nameLine_});
    texts_.push_back({"Label11", {1680, 720}});

    addLine({"Line1", {720, 1560}, {720, 5160}, 3, Colour::Blue});
    addLine({"Line2", {720, 5160}, {5520, 5160}, 3, Colour::Blue});

    for (std::size_t i = 0; i < std::size(kScale); ++i) {
        const std::string name = "scale" + std::to_string(i + 1);
        add({.name = name,
             .kind = Kind::Label,
             .caption = kScale[i].text,
             .tooltip = kScaleTooltip});
        texts_.push_back({name, {kScaleLeft, kScale[i].top}});
    }
    for (int k = 1; k <= 10; ++k) {
        const std::string name = "match" + std::to_string(k);
        add({.name = name,
             .kind = Kind::Label,
             .caption = std::to_string(k),
             .tooltip = kScaleTooltip});
        // Each number starts 120 twips left of its bar's foot: 840 against 960 for k = 1.
        texts_.push_back({name, {840 + 480 * (k - 1), kMatchLabelTop}});
    }

    addLine({"scoreLegendLine", {1560, 6240}, {2400, 6240}, 16, Colour::Red});
    add({.name = "scoreLegend",
         .kind = Kind::Label,
         .caption = "Indicates Score",
         .tooltip = "Players Score!"});
    texts_.push_back({"scoreLegend", {2760, 6120}});
    addLine({"averageLegendLine", {1440, 5880}, {2400, 5880}, 3, Colour::Black});
    add({.name = "averageLegend",
         .kind = Kind::Label,
         .caption = "Indicates Average",
         .tooltip = kScaleTooltip});
    texts_.push_back({"averageLegend", {2760, 5760}});

    // Four lines were added before these, so the bars get indexes 4 to 13 and the average 14.
    // Being last, the average is drawn over the bars.
    for (int k = 1; k <= 10; ++k)
        bars_[static_cast<std::size_t>(k - 1)] =
            addLine({"graph" + std::to_string(k), barFoot(k), barStartTop(k), 20, Colour::Red});
    average_ = addLine({"average", kAverageFrom, kAverageTo, 3, Colour::Black});

    // These two get no entry in texts_, so texts() offers no position for them.
    add({.name = "currentline", .kind = Kind::Label, .text = currentline_});
    add({.name = "currentscore", .kind = Kind::Label, .text = currentscore_});

    addCommand({kUpdate.name, "UPDATE", "Upgrade Graph"}, [this](Game& g) { update(g.sheet()); });
    addCommand({kExit.name, "EXIT", "Exit"}, [this](Game& g) { exit(g); });
    buttons_.push_back({kUpdate.name, {4680, 5760}, {1335, 435}});
    buttons_.push_back({kExit.name, {4680, 6300}, {1335, 435}});
}

std::size_t ChartScreen::addLine(ChartLine line)
{
    lineEnds_.push_back(&field(ends(line)));
    // Lines are pictures: they have no text of their own, only the read-out
    // of where their ends stand.
    add({.name = line.name, .kind = Kind::Picture, .text = lineEnds_.back()});
    // The line is moved from here, so its name and ends have to be read before this.
    lines_.push_back(std::move(line));
    return lines_.size() - 1;
}

// Changes the ends and the read-out together; setting an end directly would leave the element's
// text stale. The points are passed by value, so a caller may hand in ends of the very line being
// moved.
void ChartScreen::moveLine(std::size_t index, Twips from, Twips to)
{
    ChartLine& l = lines_[index];
    l.from = from;
    l.to = to;
    *lineEnds_[index] = ends(l);
}

const ChartLine& ChartScreen::bar(int k) const
{
    // k runs from 1 to 10; anything else, 0 included, makes at() throw std::out_of_range.
    return lines_[bars_.at(static_cast<std::size_t>(k - 1))];
}
const ChartLine& ChartScreen::averageLine() const { return lines_[average_]; }

std::optional<int> ChartScreen::heightFor(double value)
{
    // Everything above 180 shares the top height, 1800. Zero, negative values and NaN match no
    // band.
    for (const HeightBand& band : kHeights)
        if (value > band.above) return band.y;
    return std::nullopt;
}

void ChartScreen::setUp(Game& game) { *nameLine_ = game.sheet().namess.text(); }

void ChartScreen::discard()
{
    for (int k = 1; k <= 10; ++k)
        moveLine(bars_[static_cast<std::size_t>(k - 1)], barFoot(k), barStartTop(k));
    moveLine(average_, kAverageFrom, kAverageTo);
    *nameLine_ = kTitle;
    // Emptied along with the move back, so that textAlternative says "not drawn" again.
    drawnScores_ = {};
    drawnAverage_.clear();
    *currentline_ = "0";
    *currentscore_ = "0";
}

void ChartScreen::update(PlayerSheet& sheet)
{
    // A slot of 0 or less, or one that is no number, leaves its bar where it
    // stands.
    for (int k = 1; k <= 10; ++k) {
        *currentscore_ = sheet.chart(k).text();
        *currentline_ = k < 10 ? formatInt(k) : "0";
        // Both hidden fields are already set here, even for a slot that is then skipped. After the
        // loop they hold "0" and the tenth slot's text.
        const auto value = tryReadDouble(currentscore_->text());
        if (!value) continue;
        if (auto y = heightFor(*value)) {
            const ChartLine& b = bar(k);
            // Just the top's y changes; the foot and both x positions stay.
            moveLine(bars_[static_cast<std::size_t>(k - 1)], b.from, {b.to.x, *y});
            // Stored only when the bar moves, so a skipped slot keeps the text its bar was last
            // drawn to and the words still match the picture.
            drawnScores_[static_cast<std::size_t>(k - 1)] = currentscore_->text();
        }
    }
    const auto average = tryReadDouble(sheet.average.text());
    // An unreadable average leaves both the line and its remembered text alone.
    if (!average) return;
    if (auto y = heightFor(*average)) {
        const ChartLine& a = averageLine();
        // The second end first, then the first: the line stays level.
        moveLine(average_, a.from, {a.to.x, *y});
        // The second end is read afresh and already has the new height: an average of 45 gives
        // 720,4200 to 5880,4200.
        moveLine(average_, {a.from.x, *y}, averageLine().to);
        drawnAverage_ = sheet.average.text();
    }
}

std::string ChartScreen::textAlternative() const
{
    std::string text = "Chart of the last 10 scores, oldest first:";
    for (std::size_t k = 0; k < drawnScores_.size(); ++k)
        text += (k ? ", " : " ") + (drawnScores_[k].empty() ? "not drawn" : drawnScores_[k]);
    text += ". Average: " + (drawnAverage_.empty() ? "not drawn" : drawnAverage_) + ".";
    return text;
}

void ChartScreen::exit(Game& game)
{
    game.hide(FormId::Chart);
    // This resets the sheet's slots, not the lines or the drawn texts. A slot left at 0 has no
    // height, so a later update does not move its bar.
    for (int k = 1; k <= 10; ++k) game.sheet().chart(k) = "0";
}

}  // namespace wt

#pragma once
// A graph as the game draws it: shapes in pixels from the top left corner
// of a picture of a given size. The game lays every graph out here (its
// axes, ticks, bars, lines, bands and texts); the career card and the page
// show it as SVG (plotSvg), the desktop paints the same shapes with Qt. No
// window computes where anything goes.
#include <string>
#include <string_view>
#include <vector>

namespace wt {

struct PlotPoint {
    double x = 0, y = 0;
    bool operator==(const PlotPoint&) const = default;
};

struct PlotShape {
    enum class Kind {
        Line,      // points[0] to points[1]
        Polyline,  // through every point
        Polygon,   // filled, closed
        Rect,      // points[0] the top left corner, points[1] the bottom right
        Text,      // at points[0]: its baseline, placed by `anchor`
    };
    enum class Anchor { Start, Middle, End };
    Kind kind = Kind::Line;
    std::vector<PlotPoint> points{};
    std::string stroke{};  // "#rrggbb", empty for none
    std::string fill{};    // "#rrggbb", empty for none
    double width = 1;      // the stroke's, in pixels
    bool dashed = false;
    std::string text{};  // Text
    Anchor anchor = Anchor::Start;
    bool bold = false;
    std::string id{};  // names the shape in the SVG (a test finds it there)
};

struct Plot {
    int width = 0, height = 0;
    std::string title{};        // what the picture is, for a screen reader
    std::string description{};  // what it shows, in a sentence
    std::string background{};   // "#rrggbb"
    double fontPx = 12;
    std::vector<PlotShape> shapes{};
};

// The picture as an SVG element of its own size, its title and description
// for a screen reader, every text escaped.
std::string plotSvg(const Plot& plot);

// One row of a graph's legend: a box filled with `fill`, or else a line of
// `stroke` and `width`, and what it stands for.
struct LegendRow {
    std::string fill{};
    std::string stroke{};
    double width = 1;
    std::string text{};
};

// A frame of axes over [xLow, xHigh] x [yLow, yHigh] inside a picture,
// leaving room for the tick labels and for a legend of `legendRows` rows
// above it, clear of the data: where a value goes, the axes with their
// ticks at round steps, and the legend.
class PlotFrame {
public:
    PlotFrame(int width, int height, double xLow, double xHigh, double yLow, double yHigh,
              double fontPx = 12, int legendRows = 0);
    double x(double value) const;
    double y(double value) const;
    double left() const { return left_; }
    double right() const { return right_; }
    double top() const { return top_; }
    double bottom() const { return bottom_; }
    // The two axes, their ticks and labels, and light lines across at each
    // tick of the values; `xName` and `yName` under and beside them.
    void drawAxes(Plot& plot, const std::string& xName, const std::string& yName) const;
    // The legend, a row under another in the room above the frame, on its
    // right.
    void drawLegend(Plot& plot, const std::vector<LegendRow>& rows) const;

private:
    double xLow_, xHigh_, yLow_, yHigh_;
    double left_, right_, top_, bottom_;
    double fontPx_;
};

// A round step for about `count` ticks over `span`: 1, 2 or 5 times a power of ten.
double roundStep(double span, int count);

// Text made safe to stand in HTML or SVG, in an element or an attribute:
// markup characters escaped, line ends and tabs as spaces, other control
// characters left out.
std::string escapeHtml(std::string_view text);

}  // namespace wt

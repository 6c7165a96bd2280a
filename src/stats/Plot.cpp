/*
 * Lays graphs out as a list of drawing shapes and turns such a list into SVG text. A PlotFrame
 * fixes its margins once, in its constructor, and from then on maps data values to pixels; its
 * drawing methods append lines, boxes and texts to the caller's Plot. plotSvg() writes the shapes
 * in list order, so a later shape covers an earlier one. Data meant to lie over the grid therefore
 * has to be added after drawAxes(), and the constructor must be told how many legend rows
 * drawLegend() will get.
 */
#include "stats/Plot.h"

// g++ 12 at -O3 warns wrongly about `"literal" + std::string` (-Wrestrict);
// the texts here are built that way for reading's sake.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <algorithm>
#include <cmath>

#include "sheet/Numbers.h"

namespace wt {
namespace {

std::string n(double v) { return formatFixed(v, 1); }

// The style attributes of the shapes other than Text. An empty fill is written out as "none"
// because SVG would otherwise fill the shape black; an empty stroke can be left out, since SVG
// draws no outline by default.
std::string paint(const PlotShape& s)
{
    std::string a = " fill=\"" + (s.fill.empty() ? std::string("none") : s.fill) + "\"";
    if (!s.stroke.empty()) a += " stroke=\"" + s.stroke + "\" stroke-width=\"" + n(s.width) + "\"";
    if (s.dashed) a += " stroke-dasharray=\"4 3\"";
    if (!s.id.empty()) a += " id=\"" + escapeHtml(s.id) + "\"";
    return a;
}

std::string points(const std::vector<PlotPoint>& all)
{
    std::string p;
    for (const PlotPoint& pt : all) p += (p.empty() ? "" : " ") + n(pt.x) + "," + n(pt.y);
    return p;
}

}  // namespace

std::string escapeHtml(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        case '\r':
        case '\n':
        case '\t': out += ' '; break;
        // The cast matters where char is signed: bytes from 0x80 up, as in UTF-8 letters, would be
        // negative there and be dropped as control characters.
        default:
            // Other control characters have no business on a page.
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) out += c;
        }
    }
    return out;
}

std::string plotSvg(const Plot& plot)
{
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"" +
                      std::to_string(plot.width) + "\" height=\"" + std::to_string(plot.height) +
                      "\" viewBox=\"0 0 " + std::to_string(plot.width) + " " +
                      std::to_string(plot.height) +
                      "\" font-family=\"Arial,Helvetica,sans-serif\"" + " font-size=\"" +
                      n(plot.fontPx) + "\">\n<title>" + escapeHtml(plot.title) +
                      "</title>\n<desc>" + escapeHtml(plot.description) + "</desc>\n";
    if (!plot.background.empty())
        svg += "<rect width=\"100%\" height=\"100%\" fill=\"" + plot.background + "\"/>\n";
    for (const PlotShape& s : plot.shapes) {
        switch (s.kind) {
        case PlotShape::Kind::Line:
            // With fewer than two points the shape is skipped, as points[1] would lie past the end
            // of the vector.
            if (s.points.size() < 2) break;
            svg += "<line x1=\"" + n(s.points[0].x) + "\" y1=\"" + n(s.points[0].y) + "\" x2=\"" +
                   n(s.points[1].x) + "\" y2=\"" + n(s.points[1].y) + "\"" + paint(s) + "/>\n";
            break;
        case PlotShape::Kind::Polyline:
            svg += "<polyline points=\"" + points(s.points) + "\"" + paint(s) +
                   " stroke-linejoin=\"round\"/>\n";
            break;
        case PlotShape::Kind::Polygon:
            svg += "<polygon points=\"" + points(s.points) + "\"" + paint(s) + "/>\n";
            break;
        case PlotShape::Kind::Rect:
            if (s.points.size() < 2) break;
            // SVG wants a size, not a second corner, so points[1] has to lie to the right of and
            // below points[0]. Corners (10, 20) and (30, 50) give a width of 20.0 and a height of
            // 30.0.
            svg += "<rect x=\"" + n(s.points[0].x) + "\" y=\"" + n(s.points[0].y) + "\" width=\"" +
                   n(s.points[1].x - s.points[0].x) + "\" height=\"" +
                   n(s.points[1].y - s.points[0].y) + "\"" + paint(s) + "/>\n";
            break;
        case PlotShape::Kind::Text: {
            if (s.points.empty()) break;
            const char* anchor = s.anchor == PlotShape::Anchor::Middle ? "middle"
                                 : s.anchor == PlotShape::Anchor::End  ? "end"
                                                                       : "start";
            // Text does not go through paint(): an empty fill means black here, where paint()
            // would say "none" and hide the words. Stroke, width and dashes have no effect on a
            // Text shape.
            svg += "<text x=\"" + n(s.points[0].x) + "\" y=\"" + n(s.points[0].y) +
                   "\" text-anchor=\"" + anchor + "\" fill=\"" +
                   (s.fill.empty() ? std::string("#000000") : s.fill) + "\"" +
                   (s.bold ? " font-weight=\"bold\"" : "") +
                   (s.id.empty() ? "" : " id=\"" + escapeHtml(s.id) + "\"") + ">" +
                   escapeHtml(s.text) + "</text>\n";
            break;
        }
        }
    }
    return svg + "</svg>\n";
}

double roundStep(double span, int count)
{
    // Put as a negation so that a NaN span ends here too; the logarithm below needs a number above
    // zero.
    if (!(span > 0) || count < 1) return 1;
    // The step is the first round number not below raw. A span of 230 with a count of 6 gives raw
    // 38.3 and power 10; 10 and 20 fall short, so the step is 50.
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) return m * power;
    // Reached only if rounding in the logarithm or the power leaves 10 * power a hair below raw.
    return 10 * power;
}

namespace {

// A legend's rows: the first baseline's depth and the step to the next,
// in font sizes.
constexpr double kLegendFirst = 1.15, kLegendStep = 1.45;

}  // namespace

// An empty or reversed range is replaced by one unit above its low end, so that x() and y() have
// an extent to divide by.
PlotFrame::PlotFrame(int width, int height, double xLow, double xHigh, double yLow, double yHigh,
                     double fontPx, int legendRows)
    : xLow_(xLow),
      xHigh_(xHigh > xLow ? xHigh : xLow + 1),
      yLow_(yLow),
      yHigh_(yHigh > yLow ? yHigh : yLow + 1),
      fontPx_(fontPx)
{
    // Room for the value labels on the left (six digits), the axis names
    // and the match labels below, the legend above, and a little air
    // above and right.
    left_ = fontPx * 4.6;
    // A width of 400 and a font of 12 put the frame between 55.2 and 385.6. The minimum of 10
    // pixels keeps it from turning inside out in a picture too narrow for its margins.
    right_ = std::max(left_ + 10, width - fontPx * 1.2);
    // Uses the same row step as drawLegend(): at a font of 12, two rows have baselines at 13.8 and
    // 31.2, and the frame starts below them at 49.2.
    top_ = fontPx * (1.2 + kLegendStep * std::max(0, legendRows));
    bottom_ = std::max(top_ + 10, height - fontPx * 3.2);
}

// Values outside the range are not clamped: they land outside the frame.
double PlotFrame::x(double value) const
{
    return left_ + (value - xLow_) / (xHigh_ - xLow_) * (right_ - left_);
}

// Measured up from the bottom, because pixels count downwards while values grow upwards: yLow_
// lands on bottom_ and yHigh_ on top_.
double PlotFrame::y(double value) const
{
    return bottom_ - (value - yLow_) / (yHigh_ - yLow_) * (bottom_ - top_);
}

void PlotFrame::drawAxes(Plot& plot, const std::string& xName, const std::string& yName) const
{
    const std::string axis = "#303030", grid = "#d8d8c8";
    // Ticks at round steps, about one every 60 pixels across and 40 up.
    const double xStep = std::max(
        1.0, roundStep(xHigh_ - xLow_, std::max(1, static_cast<int>((right_ - left_) / 60))));
    const double yStep =
        roundStep(yHigh_ - yLow_, std::max(1, static_cast<int>((bottom_ - top_) / 40)));
    // Starts at the first multiple of the step inside the range: from 3 with a step of 5, at 5.
    // Repeated adding gathers rounding error, so the end has a sliver of slack; without it the
    // tick at yHigh_ could go missing.
    for (double v = std::ceil(yLow_ / yStep) * yStep; v <= yHigh_ + yStep * 1e-9; v += yStep) {
        const double at = y(v);
        plot.shapes.push_back(
            {.kind = PlotShape::Kind::Line, .points = {{left_, at}, {right_, at}}, .stroke = grid});
        // The baseline sits a third of a font size below the grid line, which brings the digits
        // about level with it.
        plot.shapes.push_back({.kind = PlotShape::Kind::Text,
                               .points = {{left_ - fontPx_ * 0.4, at + fontPx_ * 0.35}},
                               .text = formatFixed(v, 0),
                               .anchor = PlotShape::Anchor::End});
    }
    // xStep is at least 1, so the labels, written without decimals, do not repeat along this axis.
    for (double v = std::ceil(xLow_ / xStep) * xStep; v <= xHigh_ + xStep * 1e-9; v += xStep) {
        const double at = x(v);
        plot.shapes.push_back({.kind = PlotShape::Kind::Line,
                               .points = {{at, bottom_}, {at, bottom_ + fontPx_ * 0.35}},
                               .stroke = axis});
        plot.shapes.push_back({.kind = PlotShape::Kind::Text,
                               .points = {{at, bottom_ + fontPx_ * 1.3}},
                               .text = formatFixed(v, 0),
                               .anchor = PlotShape::Anchor::Middle});
    }
    // The axis lines come after the grid and so are painted over its ends.
    plot.shapes.push_back({.kind = PlotShape::Kind::Line,
                           .points = {{left_, top_}, {left_, bottom_}},
                           .stroke = axis,
                           .width = 1.5});
    plot.shapes.push_back({.kind = PlotShape::Kind::Line,
                           .points = {{left_, bottom_}, {right_, bottom_}},
                           .stroke = axis,
                           .width = 1.5});
    plot.shapes.push_back({.kind = PlotShape::Kind::Text,
                           .points = {{(left_ + right_) / 2, bottom_ + fontPx_ * 2.6}},
                           .text = xName,
                           .anchor = PlotShape::Anchor::Middle});
    plot.shapes.push_back({.kind = PlotShape::Kind::Text,
                           .points = {{left_ + fontPx_ * 0.3, top_ - fontPx_ * 0.3}},
                           .text = yName});
}

void PlotFrame::drawLegend(Plot& plot, const std::vector<LegendRow>& rows) const
{
    // Towards the right, where its longest row (some 23 letters) ends at
    // the frame's edge, clear of the name of the values at the left.
    const double f = fontPx_, x = std::max(left_ + f * 6, right_ - f * 15);
    // Here x and y are the row's pixel position and hide the methods of the same names. The room
    // above the frame was set by legendRows, so passing more rows than that runs the legend down
    // into the graph.
    double y = f * kLegendFirst;
    for (const LegendRow& r : rows) {
        // Box and line sample are both 1.4 font sizes wide, so the texts of mixed rows line up.
        if (!r.fill.empty())
            plot.shapes.push_back({.kind = PlotShape::Kind::Rect,
                                   .points = {{x, y - f * 0.7}, {x + f * 1.4, y + f * 0.2}},
                                   .fill = r.fill});
        else
            plot.shapes.push_back({.kind = PlotShape::Kind::Line,
                                   .points = {{x, y - f * 0.3}, {x + f * 1.4, y - f * 0.3}},
                                   .stroke = r.stroke,
                                   .width = r.width});
        plot.shapes.push_back(
            {.kind = PlotShape::Kind::Text, .points = {{x + f * 1.9, y}}, .text = r.text});
        y += f * kLegendStep;
    }
}

}  // namespace wt

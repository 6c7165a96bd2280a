/*
 * Turns the batting statistics into a list of shapes for a plot, drawing nothing itself. One pass
 * over the graph points finds the range of matches and the tallest value, a frame built from that
 * range converts matches and runs to pixels, and two more passes add the bars and then the average
 * line. Bars and line share that frame, so they stay on one scale.
 */
#include "stats/StatisticsGraph.h"

// g++ 12 at -O3 warns wrongly about `"literal" + std::string` (-Wrestrict);
// the texts here are built that way for reading's sake.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <algorithm>
#include <cmath>

#include "sheet/Numbers.h"

namespace wt {

Plot statisticsPlot(const BattingStatistics& b, int width, int height, double fontPx)
{
    Plot plot{.width = width,
              .height = height,
              .title = "Runs by match",
              .background = "#ffffc0",
              .fontPx = fontPx};
    const auto& g = b.graph;
    if (g.empty()) {
        plot.description = "No innings recorded yet.";
        plot.shapes.push_back({.kind = PlotShape::Kind::Text,
                               .points = {{width / 2.0, height / 2.0}},
                               .text = "No innings yet",
                               .anchor = PlotShape::Anchor::Middle});
        return plot;
    }
    // The figures a kept file may hold are bounded here, so that a
    // nonsense score cannot stretch the picture beyond reading.
    auto bounded = [](double v) { return std::clamp(v, -1e6, 1e6); };
    double first = bounded(static_cast<double>(g.front().match));
    // Starting at 10 keeps the runs axis from collapsing when the scores are all nought: it then
    // reaches 10 * 1.08 = 10.8.
    double last = first, most = 10;
    for (const GraphPoint& p : g) {
        first = std::min(first, bounded(static_cast<double>(p.match)));
        last = std::max(last, bounded(static_cast<double>(p.match)));
        most = std::max(most, bounded(static_cast<double>(p.score)));
        if (p.average) most = std::max(most, bounded(*p.average));
    }
    // Half a match is added at either side, so a lone innings at match 7 spans 6.5 to 7.5 instead
    // of a range of zero width, and the end bars get their full room.
    const PlotFrame frame(width, height, first - 0.5, last + 0.5, 0, most * 1.08, fontPx, 2);
    frame.drawAxes(plot, "Match", "Runs");

    // Bars no wider than the room each match has, with a pixel between.
    const double room = (frame.x(last + 0.5) - frame.x(first - 0.5)) / (last - first + 1);
    // Half a bar is 40% of the room, between 0.5 and 12 pixels: a room of 20 gives a bar 16 wide,
    // a room of 50 stops at 24, and a very crowded graph still gets bars one pixel wide.
    const double half = std::max(0.5, std::min(room * 0.4, 12.0));
    for (const GraphPoint& p : g) {
        const double x = frame.x(bounded(static_cast<double>(p.match)));
        const double top = frame.y(std::max(0.0, bounded(static_cast<double>(p.score))));
        plot.shapes.push_back({.kind = PlotShape::Kind::Rect,
                               .points = {{x - half, top}, {x + half, frame.y(0)}},
                               .fill = p.notOut ? "#ff8080" : "#ff0000",
                               .id = "innings" + formatInt(p.match)});
    }
    PlotShape line{
        .kind = PlotShape::Kind::Polyline, .stroke = "#000000", .width = 2, .id = "average"};
    // Innings before the first dismissal have no average and are skipped, so the line starts at
    // the first point that has one.
    for (const GraphPoint& p : g)
        if (p.average)
            line.points.push_back(
                {frame.x(bounded(static_cast<double>(p.match))), frame.y(bounded(*p.average))});
    if (!line.points.empty()) plot.shapes.push_back(std::move(line));

    frame.drawLegend(plot, {{.fill = "#ff0000", .text = "Runs (pale: not out)"},
                            {.stroke = "#000000", .width = 2, .text = "Batting average"}});

    const GraphPoint& end = g.back();
    // The description takes the match numbers as recorded, without the bounds used for drawing.
    plot.description = formatInt(static_cast<std::int64_t>(g.size())) + " innings from match " +
                       formatInt(g.front().match) + " to " + formatInt(end.match) +
                       "; the batting average after the last is " + figureText(end.average) + ".";
    return plot;
}

}  // namespace wt

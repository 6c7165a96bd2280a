/*
 * Turns the figures of an outlook into tables, a one-line summary, a chart and JSON. The functions
 * share no state and only read the figures. outlookPageJson is put together from the summary, the
 * tables and the chart, so a change to any of these reaches the page, while outlookEventJson
 * writes the bare numbers on its own path. Texts for people are rounded and grouped; the event
 * keeps fixed decimals.
 */
#include "sim/OutlookText.h"

// g++ 12 at -O3 warns wrongly about `"literal" + std::string` (-Wrestrict);
// the texts here are built that way for reading's sake.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

#include <algorithm>
#include <cmath>

#include "sheet/Numbers.h"
#include "storage/JsonText.h"

namespace wt {
namespace {

// The endings as the outlook's table names them.
const char* const kEndNames[kCareerEndCount] = {
    "Bankruptcy",        "Sacked for match fixing",  "Sacked for drugs",
    "Forced retirement", "A fatal accident",         "Retired",
    "Scenario won",      "Still playing at the cap",
};

// Low and high are shares, so 0.0978 and 0.1093 read "9.8 % to 10.9 %".
std::string interval(const Rate& r) { return percentText(r.low) + " to " + percentText(r.high); }

std::string fixed(double x, int decimals) { return formatFixed(x, decimals); }

// A JSON array of texts.
std::string texts(const std::vector<std::string>& all)
{
    std::string j = "[";
    // The comma goes before each item but the first, so an empty list gives "[]". jsonString has
    // to bring the quotes, as none are added here.
    for (std::size_t i = 0; i < all.size(); ++i) j += (i ? "," : "") + jsonString(all[i]);
    return j + "]";
}

std::string spreadJson(const Spread& s)
{
    return "{\"mean\":" + fixed(s.mean, 4) + ",\"median\":" + fixed(s.median, 4) +
           ",\"p10\":" + fixed(s.p10, 4) + ",\"p90\":" + fixed(s.p90, 4) + "}";
}

}  // namespace

// Members without braces, so that a caller can put others beside them in the same object, as the
// milestones do with "name" and "already".
std::string chanceJson(const Chance95& c)
{
    return "\"count\":" + std::to_string(c.count) + ",\"share\":" + fixed(c.rate.share, 6) +
           ",\"low\":" + fixed(c.rate.low, 6) + ",\"high\":" + fixed(c.rate.high, 6);
}

// Takes a share of 1, not a percentage: 0.1034 gives "10.3 %".
std::string percentText(double share) { return formatFixed(100 * share, 1) + " %"; }

OutlookTable fanTable(const OutlookFigures& f)
{
    OutlookTable t{"Career runs by match",
                   {"Match", "10th percentile", "Median", "90th percentile", "Still playing"},
                   {}};
    // The cells follow the headings by position alone, so a column added to one must be added to
    // the other. An empty fan leaves the headings with no rows.
    for (const FanPoint& p : f.fan)
        t.rows.push_back({formatInt(p.match), formatGrouped(p.p10), formatGrouped(p.p50),
                          formatGrouped(p.p90), percentText(p.playing)});
    return t;
}

std::vector<OutlookTable> outlookTables(const OutlookFigures& f)
{
    std::vector<OutlookTable> all;
    OutlookTable ends{"How the career ends", {"Ending", "Chance", "95 % interval"}, {}};
    // One index serves the counts, kEndNames and the CareerEnd value, so the names must stand in
    // the order of that enum.
    for (std::size_t e = 0; e < kCareerEndCount; ++e) {
        // An ending no continuation came to, and that cannot come without a
        // choice the outlook never makes (retiring), is left out.
        if (f.ends[e].count == 0 && static_cast<CareerEnd>(e) == CareerEnd::Retired) continue;
        ends.rows.push_back(
            {kEndNames[e], percentText(f.ends[e].rate.share), interval(f.ends[e].rate)});
    }
    all.push_back(std::move(ends));

    OutlookTable ahead{"Milestones ahead", {"Milestone", "Chance", "95 % interval"}, {}};
    for (const Milestone& m : f.milestones) {
        // Still three cells, to match the headings: a milestone reached before the start has no
        // chance or interval to show.
        if (m.already) ahead.rows.push_back({m.name, "reached", "-"});
        else
            ahead.rows.push_back(
                {m.name, percentText(m.chance.rate.share), interval(m.chance.rate)});
    }
    all.push_back(std::move(ahead));

    OutlookTable end{
        "At the end of his career", {"Figure", "Median", "10th percentile", "90th percentile"}, {}};
    // Puts the median first, as this table's headings do, where the fan's table has it between the
    // percentiles. It adds to `end` by reference, so `end` may be moved into the list only after
    // the last row.
    auto row = [&](const char* name, const Spread& s, const char* unit) {
        end.rows.push_back({name, unit + formatGrouped(s.median), unit + formatGrouped(s.p10),
                            unit + formatGrouped(s.p90)});
    };
    row("Matches still to play", f.matchesLeft, "");
    row("Career runs", f.finalRuns, "");
    row("Hundreds", f.finalHundreds, "");
    row("Wealth", f.finalWealth, "$");
    all.push_back(std::move(end));
    all.push_back(fanTable(f));
    return all;
}

std::string outlookSummary(const OutlookFigures& f)
{
    std::string what = std::string(outlookStrategyName(f.strategy)) + ", seed " +
                       std::to_string(f.seed) + ", from match " + formatInt(f.matches);
    // Fewer played than asked for is the only sign of an early stop used here, giving for instance
    // "Stopped after 2,500 of 10,000 continuations" and then the strategy, seed and match in
    // brackets.
    if (f.played < f.asked)
        return "Stopped after " + formatGrouped(static_cast<double>(f.played)) + " of " +
               formatGrouped(static_cast<double>(f.asked)) + " continuations (" + what + ").";
    return formatGrouped(static_cast<double>(f.played)) + " continuations (" + what + ").";
}

Plot outlookPlot(const OutlookFigures& f, int width, int height, double fontPx)
{
    Plot plot{.width = width,
              .height = height,
              .title = "Career runs by match",
              .background = "#ffffff",
              .fontPx = fontPx};
    // One point makes neither a line nor a band, and its match would be both ends of the axis.
    // Returning here also keeps front() and back() below from being called on an empty fan.
    if (f.fan.size() < 2) {
        plot.description = "Nothing played yet.";
        return plot;
    }
    // Starting at 10 gives the axis a height even when all the runs are 0, and the limit of 1e9
    // keeps one huge percentile from setting the scale.
    double most = 10;
    for (const FanPoint& p : f.fan) most = std::max(most, std::min(p.p90, 1e9));
    const double first = static_cast<double>(f.fan.front().match);
    const double last = static_cast<double>(f.fan.back().match);
    // The top is 8 % above the highest 90th percentile used: 200 runs give an axis up to 216.
    const PlotFrame frame(width, height, first, last, 0, most * 1.08, fontPx, 2);
    frame.drawAxes(plot, "Match", "Career runs");

    const auto at = [&](double match, double runs) {
        // Runs below 0 or above the top are drawn on the edge, so no point leaves the frame; `at`
        // must use the same top as the frame.
        return PlotPoint{frame.x(match), frame.y(std::clamp(runs, 0.0, most * 1.08))};
    };
    PlotShape band{.kind = PlotShape::Kind::Polygon, .fill = "#b7cdee", .id = "band"};
    // The outline runs left to right along the 90th percentile and back right to left along the
    // 10th. Going the same way twice would make the polygon cross itself.
    for (const FanPoint& p : f.fan) band.points.push_back(at(static_cast<double>(p.match), p.p90));
    for (auto p = f.fan.rbegin(); p != f.fan.rend(); ++p)
        band.points.push_back(at(static_cast<double>(p->match), p->p10));
    // Added before the median, so that shapes drawn in order leave the line on top of the band.
    plot.shapes.push_back(std::move(band));
    PlotShape median{
        .kind = PlotShape::Kind::Polyline, .stroke = "#1d3f7a", .width = 2.5, .id = "median"};
    for (const FanPoint& p : f.fan)
        median.points.push_back(at(static_cast<double>(p.match), p.p50));
    plot.shapes.push_back(std::move(median));

    // The colours and the line width repeat those of the band and the median above, and must
    // change with them.
    frame.drawLegend(plot, {{.fill = "#b7cdee", .text = "10th to 90th percentile"},
                            {.stroke = "#1d3f7a", .width = 2.5, .text = "Median"}});

    const FanPoint& end = f.fan.back();
    // The percentiles are told as they are, without the chart's limits. The runs in brackets are
    // the career's own at the start, not a percentile.
    plot.description = "Career runs from match " + formatInt(f.fan.front().match) + " (" +
                       formatGrouped(f.runs) + " runs) to match " + formatInt(end.match) +
                       ": median " + formatGrouped(end.p50) + ", 10th percentile " +
                       formatGrouped(end.p10) + ", 90th percentile " + formatGrouped(end.p90) + ".";
    return plot;
}

// Gives the members without the enclosing braces, which the caller has to add.
std::string outlookEventJson(const OutlookFigures& f)
{
    std::string j = "\"strategy\":" + jsonString(outlookStrategyKey(f.strategy)) +
                    ",\"seed\":" + std::to_string(f.seed) +
                    ",\"continuations\":" + std::to_string(f.asked) +
                    ",\"played\":" + std::to_string(f.played) +
                    ",\"from_match\":" + std::to_string(f.matches) + ",\"ends\":{";
    for (std::size_t e = 0; e < kCareerEndCount; ++e)
        j += std::string(e ? "," : "") + "\"" + careerEndKey(static_cast<CareerEnd>(e)) + "\":{" +
             chanceJson(f.ends[e]) + "}";
    j += "},\"milestones\":[";
    for (std::size_t m = 0; m < f.milestones.size(); ++m) {
        const Milestone& s = f.milestones[m];
        // The chance is written even for a milestone already reached, so a reader must look at
        // "already" before using it.
        j += std::string(m ? "," : "") + "{\"name\":" + jsonString(s.name) +
             ",\"already\":" + (s.already ? "true" : "false") + "," + chanceJson(s.chance) + "}";
    }
    j += "],\"figures\":{\"matches_left\":" + spreadJson(f.matchesLeft) +
         ",\"runs\":" + spreadJson(f.finalRuns) + ",\"hundreds\":" + spreadJson(f.finalHundreds) +
         ",\"wealth\":" + spreadJson(f.finalWealth) + "},\"fan\":[";
    for (std::size_t i = 0; i < f.fan.size(); ++i) {
        const FanPoint& p = f.fan[i];
        // Each point is a bare array, told apart by position: match, 10th percentile, median, 90th
        // percentile, share still playing. A new figure belongs at the end, or readers would take
        // one for another.
        j += std::string(i ? "," : "") + "[" + std::to_string(p.match) + "," + fixed(p.p10, 1) +
             "," + fixed(p.p50, 1) + "," + fixed(p.p90, 1) + "," + fixed(p.playing, 6) + "]";
    }
    j += "]";
    // Left out when empty, whereas the page's JSON has the member in either case.
    if (!f.learnt.empty()) j += ",\"learnt\":" + jsonString(f.learnt);
    return j;
}

// Unlike the event, a whole object with its braces. The width and height touch only the chart.
std::string outlookPageJson(const OutlookFigures& f, int width, int height)
{
    std::string j = "{\"summary\":" + jsonString(outlookSummary(f)) +
                    ",\"learnt\":" + jsonString(f.learnt) + ",\"tables\":[";
    const std::vector<OutlookTable> tables = outlookTables(f);
    for (std::size_t i = 0; i < tables.size(); ++i) {
        const OutlookTable& t = tables[i];
        j += std::string(i ? "," : "") + "{\"caption\":" + jsonString(t.caption) +
             ",\"headings\":" + texts(t.headings) + ",\"rows\":[";
        for (std::size_t r = 0; r < t.rows.size(); ++r) j += (r ? "," : "") + texts(t.rows[r]);
        j += "]}";
    }
    // The SVG goes in as a JSON string, so its quotes must be escaped by jsonString. The text size
    // is outlookPlot's default.
    return j + "],\"svg\":" + jsonString(plotSvg(outlookPlot(f, width, height))) + "}";
}

}  // namespace wt

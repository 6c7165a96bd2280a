#include "card/CareerCard.h"

#include <ctime>

#include "career/Career.h"
#include "career/MainScreen.h"
#include "game/Game.h"
#include "records/ChartScreen.h"
#include "sheet/Errors.h"
#include "sheet/Numbers.h"
#include "sheet/PlayerSheet.h"
#include "stats/Plot.h"
#include "stats/Statistics.h"
#include "stats/StatisticsGraph.h"

namespace wt {
namespace {

constexpr std::size_t kChartScores = 10;

// The honours the standing rules award, by the stage fields they move.
struct HonourRow {
    Field PlayerSheet::*stage;
    std::string_view stages;  // the stage texts in the order they are reached
    std::string_view from;    // the stage that brings this honour
    const char* text;
};
const HonourRow kHonours[] = {
    {&PlayerSheet::myskilll, "049", "4", "Captain of the team"},
    {&PlayerSheet::myskilll, "049", "9", "Selected in the World 11"},
    {&PlayerSheet::well, "0123", "1", "1000 career runs"},
    {&PlayerSheet::well, "0123", "2", "5000 career runs"},
    {&PlayerSheet::well, "0123", "3", "10000 career runs"},
};

const char* colourOf(Colour c)
{
    switch (c) {
    case Colour::Red: return "#ff0000";
    case Colour::Blue: return "#0000ff";
    case Colour::Black: break;
    }
    return "#000000";
}

// The charts screen as UPDATE draws it for these scores and this average,
// in its own twips.
std::string chartSvg(const std::vector<std::string>& scores, const PlayerSheet& sheet)
{
    ChartScreen chart;
    PlayerSheet strip;
    for (std::size_t k = 0; k < scores.size() && k < kChartScores; ++k)
        strip.chart(static_cast<int>(k) + 1) = scores[k];
    strip.average = sheet.average.text();
    chart.title() = sheet.namess.text();
    try {
        chart.update(strip);
    } catch (const GameError&) {
        // An average the drawing cannot read leaves the line where it was.
    }

    const Twips size = ChartScreen::kSize;
    const int px = ChartScreen::kTwipsPerPixel;
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" aria-label=\"" +
                      std::string(ChartScreen::kTitle) + "\" width=\"" +
                      std::to_string(size.x / px) + "\" height=\"" + std::to_string(size.y / px) +
                      "\" viewBox=\"0 0 " + std::to_string(size.x) + " " + std::to_string(size.y) +
                      "\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffc0\"/>\n";
    for (const ChartLine& l : chart.lines()) {
        // A bar with no score to show (fewer than ten days, or a day of no
        // runs) is left out rather than drawn as the screen's start dot.
        if (l.name.rfind("graph", 0) == 0 && l.to.y == ChartScreen::kBarStartTop) continue;
        svg += "<line id=\"" + escapeHtml(l.name) + "\" x1=\"" + std::to_string(l.from.x) +
               "\" y1=\"" + std::to_string(l.from.y) + "\" x2=\"" + std::to_string(l.to.x) +
               "\" y2=\"" + std::to_string(l.to.y) + "\" stroke=\"" + colourOf(l.colour) +
               "\" stroke-width=\"" + std::to_string(l.widthPx * px) + "\"/>\n";
    }
    for (const ChartText& t : chart.texts()) {
        const Element* e = chart.element(t.name);
        const std::string text = e && e->text ? e->text->text() : (e ? e->caption : "");
        svg += "<text x=\"" + std::to_string(t.topLeft.x) + "\" y=\"" +
               std::to_string(t.topLeft.y) + "\" dominant-baseline=\"hanging\">" +
               escapeHtml(text) + "</text>\n";
    }
    return svg + "</svg>\n";
}

std::string figureRows(const PlayerSheet& sheet)
{
    std::string rows;
    for (const MainScreen::Row& r : MainScreen::rows()) {
        const Field* f = sheet.find(r.field);
        std::string value = f ? f->text() : "";
        if (r.percent) value += "%";
        rows += "<tr><th scope=\"row\" title=\"" + escapeHtml(r.tooltip) + "\">" +
                escapeHtml(r.heading) + "</th><td id=\"" + escapeHtml(r.field) + "\">" +
                escapeHtml(value) + "</td></tr>\n";
    }
    return rows;
}

std::string honourList(const PlayerSheet& sheet)
{
    std::string items;
    for (const HonourRow& h : kHonours) {
        const std::string& stage = (sheet.*h.stage).text();
        const auto at = h.stages.find(stage);
        if (stage.size() == 1 && at != std::string_view::npos && at >= h.stages.find(h.from))
            items += "<li>" + std::string(h.text) + "</li>\n";
    }
    return items.empty() ? "<p>None yet.</p>\n" : "<ul>\n" + items + "</ul>\n";
}

std::string historyList(const std::vector<std::string>& history)
{
    if (history.empty()) return "<p>Nothing yet.</p>\n";
    std::string items;
    for (const std::string& line : history) items += "<li>" + escapeHtml(line) + "</li>\n";
    // The lines carry their own match numbers: the list adds none.
    return "<ul class=\"history\">\n" + items + "</ul>\n";
}

const char* const kStyle =
    // A long name without spaces breaks where it must instead of running off the page.
    "body{margin:0;background:#ffff80;color:#000;font:15px/1.4 Arial,Helvetica,sans-serif;"
    "overflow-wrap:anywhere}"
    "main{max-width:760px;margin:0 auto;padding:24px}"
    "h1{margin:0 0 2px;font-size:28px}h2{margin:22px 0 6px;font-size:18px}"
    ".card{color:#444;margin:0}"
    "table{border-collapse:collapse}th{text-align:left;padding:1px 18px 1px 0;white-space:nowrap}"
    "td{font-weight:bold}ul.history{list-style:none;padding-left:0}"
    "svg{display:block;border:1px solid #444;max-width:100%;height:auto}"
    "text{font:180px Arial,Helvetica,sans-serif}"
    "footer{margin-top:22px;color:#444;font-size:13px}";

std::string today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

}  // namespace

std::vector<std::string> lastScores(const std::vector<DayFigures>& days, std::size_t n)
{
    std::vector<std::string> scores;
    for (std::size_t k = days.size() > n ? days.size() - n : 0; k < days.size(); ++k)
        scores.push_back(formatInt(days[k].score));
    return scores;
}

// The batting record as a cricket fan reads it: cricket's average and the
// strike rate beside the game's, the seasons, the best scores and the graph
// of runs by match, all from what the career recorded.
std::string battingRecord(const PlayerSheet& s, const std::vector<DayFigures>& days)
{
    const BattingStatistics b = battingStatistics(s, days);
    std::string html =
        "<h2>Batting record</h2>\n<table id=\"batting\">\n<tr><th>Average (runs per "
        "match)</th><td>" +
        escapeHtml(b.gameAverage) +
        "</td></tr>\n<tr><th>Batting average (runs per dismissal)</th><td>" +
        figureText(b.battingAverage) +
        "</td></tr>\n<tr><th>Strike rate (runs per 100 balls)</th><td>" + figureText(b.strikeRate) +
        "</td></tr>\n<tr><th>Innings recorded</th><td>" +
        formatInt(static_cast<std::int64_t>(b.innings.size())) + "</td></tr>\n</table>\n";
    if (!b.seasons.empty()) {
        html += "<h3>Seasons</h3>\n<ul id=\"seasons\">\n";
        for (const Season& season : b.seasons)
            html += "<li>" + escapeHtml(seasonText(season)) + "</li>\n";
        html += "</ul>\n";
    }
    if (!b.highestScores.empty()) {
        html += "<h3>Highest scores</h3>\n<ul id=\"highest\">\n";
        for (const DayFigures& d : b.highestScores)
            html +=
                "<li>" + escapeHtml(scoreText(d)) + " in match " + formatInt(d.match) + "</li>\n";
        html += "</ul>\n";
    }
    if (!b.graph.empty()) {
        // Inside HTML an svg element is SVG without naming its namespace:
        // the page keeps to the one address, on the chart above.
        std::string svg = plotSvg(statisticsPlot(b, 640, 280));
        const std::string ns = " xmlns=\"http://www.w3.org/2000/svg\"";
        if (const auto at = svg.find(ns); at != std::string::npos) svg.erase(at, ns.size());
        html += "<h3>Runs by match</h3>\n" + svg;
    }
    return html;
}

std::string careerCard(const Game& game, const std::string& date)
{
    const PlayerSheet& s = game.sheet();
    const std::string name = escapeHtml(s.namess.text());
    const std::string seed = std::to_string(mainScreenOf(game).seed);
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
           // Nothing from outside, even should a text ever slip past the escaping.
           "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
           "style-src 'unsafe-inline'\">\n"
           "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
           "<title>" +
           name + " \xE2\x80\x94 Willowtide career card</title>\n<style>" + kStyle +
           "</style>\n</head>\n<body>\n<main>\n<h1>" + name +
           "</h1>\n<p class=\"card\">Willowtide career card, " + escapeHtml(date) +
           "</p>\n<h2>Statistics</h2>\n<table>\n" + figureRows(s) + "</table>\n<h2>Honours</h2>\n" +
           honourList(s) + "<h2>Last 10 scores</h2>\n" +
           chartSvg(lastScores(mainScreenOf(game).days, kChartScores), s) +
           battingRecord(s, mainScreenOf(game).days) + "<h2>History</h2>\n" +
           historyList(s.history()) + "<footer>Exported on " + escapeHtml(date) + ". Career seed " +
           seed + ": <code>willowtide --seed " + seed +
           "</code> draws the same chances again.</footer>\n</main>\n</body>\n</html>\n";
}

void exportCareerCard(Game& game)
{
    const auto path = game.chooseFile(FileMode::Save, "Export career card", "*.html");
    if (!path) return;
    std::string error;
    if (!game.files().writeAtomically(*path, careerCard(game, today()), error))
        game.message("The career card could not be written to " + *path + ": " + error +
                         ". No file was changed.",
                     kProgramTitle, Icon::Error);
}

}  // namespace wt

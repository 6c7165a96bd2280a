#pragma once
// The outlook as the player reads it: its tables (each chance with its
// interval, the spreads, the fan chart's figures as its text alternative),
// the fan chart itself as the game lays it out, and the same as JSON for
// the scripted player's `outlook` event and the page. Every text is made
// here, so the desktop, the page and the script tell the same.
#include <string>
#include <vector>

#include "sim/Outlook.h"
#include "stats/Plot.h"

namespace wt {

struct OutlookTable {
    std::string caption;
    std::vector<std::string> headings;
    std::vector<std::vector<std::string>> rows;
};

// How the career ends; the milestones ahead; the figures at its end; the
// fan chart's figures, match by match.
std::vector<OutlookTable> outlookTables(const OutlookFigures& figures);
// The fan chart's table alone (the chart's text alternative).
OutlookTable fanTable(const OutlookFigures& figures);

// "10,000 continuations, careful, seed 17: 3 matches from now ...": what the
// outlook is, in a line.
std::string outlookSummary(const OutlookFigures& figures);

// Career runs by match: the band from the 10th to the 90th percentile, the
// median across it, and the runs so far.
Plot outlookPlot(const OutlookFigures& figures, int width, int height, double fontPx = 12);

// The scripted player's event, without its "event" member: numbers with
// fixed decimals, the same in every build ("share":0.103400).
std::string outlookEventJson(const OutlookFigures& figures);

// What the page shows: the summary, what "as I play" learnt, the tables and
// the chart as SVG of the given size.
std::string outlookPageJson(const OutlookFigures& figures, int width, int height);

// A share as people read it: "10.3 %".
std::string percentText(double share);
// A chance's members in JSON: "count", "share" and its interval's "low"
// and "high".
std::string chanceJson(const Chance95& c);

}  // namespace wt

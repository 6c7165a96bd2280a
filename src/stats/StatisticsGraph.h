#pragma once
// The statistics screen's graph: a red bar for the runs of each recorded
// innings at its match, and the black line of the batting average so far,
// on the charts screen's yellow.
#include "stats/Plot.h"
#include "stats/Statistics.h"

namespace wt {

Plot statisticsPlot(const BattingStatistics& statistics, int width, int height, double fontPx = 12);

}  // namespace wt

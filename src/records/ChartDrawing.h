#pragma once
// The chart's drawing as one SVG picture: the axes, the legends' lines, the
// ten score bars and the average line where the chart screen holds them
// now, in its own twips (the picture's size in pixels at 96 dots per
// inch). The desktop window and the web page both draw this, the texts and
// commands they place over it themselves.
#include <string>

namespace wt {

class ChartScreen;

std::string chartDrawing(const ChartScreen& chart);

}  // namespace wt

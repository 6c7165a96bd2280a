#pragma once
// What the page draws: every shown screen, from the start panel up to the
// one in front, with its caption, its elements as they are now (texts,
// tooltips, commands enabled or not) and what a window needs to lay it out
// (the main screen's headings and how hard its scenario is, the mail
// forms' fields, the chart's drawing and where its texts and commands
// stand, the statistics screen's graph and tables), as one JSON object.
// The page draws from this and nothing else, so every text it shows is the
// game's own.
#include <string>

namespace wt {

class WebHost;

std::string pageView(WebHost& host);

}  // namespace wt

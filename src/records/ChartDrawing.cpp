/*
 * Turns the chart screen's current lines into SVG text, in the order the screen holds them, so
 * later lines paint over earlier ones.
 */
#include "records/ChartDrawing.h"

#include "records/ChartScreen.h"

namespace wt {
namespace {

const char* colourOf(Colour c)
{
    switch (c) {
    case Colour::Red: return "#f00";
    case Colour::Blue: return "#00f";
    case Colour::Black: break;
    }
    return "#000";
}

}  // namespace

std::string chartDrawing(const ChartScreen& chart)
{
    const Twips size = ChartScreen::kSize;
    const int px = ChartScreen::kTwipsPerPixel;
    const auto n = [](int v) { return std::to_string(v); };
    // The size is in pixels, 6480 / 15 = 432 by 472, but the viewBox is in twips, so line ends go
    // in unconverted.
    std::string svg =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\" width=\"" +
        n(size.x / px) + "\" height=\"" + n(size.y / px) + "\" viewBox=\"0 0 " + n(size.x) + " " +
        n(size.y) + "\"><g fill=\"none\" stroke-linecap=\"round\">";
    // Widths are held in pixels and scaled here: 3 becomes 45.
    for (const ChartLine& l : chart.lines())
        svg += "<line x1=\"" + n(l.from.x) + "\" y1=\"" + n(l.from.y) + "\" x2=\"" + n(l.to.x) +
               "\" y2=\"" + n(l.to.y) + "\" stroke=\"" + colourOf(l.colour) + "\" stroke-width=\"" +
               n(l.widthPx * px) + "\"/>";
    return svg + "</g></svg>";
}

}  // namespace wt

#pragma once
// Text broken into lines that fit, for boxes, tooltips and lists whose own
// wrapping stops at spaces: a word wider than the room (a 140-letter name)
// is broken inside too, so nothing after it is cut off.
#include <QString>

class QFontMetrics;

namespace wt::wrap {

// The text's lines within `limit` pixels: a paragraph wider than that is
// broken at spaces into lines of about even length (no word left alone on
// the last line), and a word wider than the limit where the line is full.
QString evenLines(const QString& text, const QFontMetrics& fm, int limit);

// The text with an invisible break opportunity (a zero-width space) between
// the letters of every word longer than `longest` letters, for views that
// wrap at word boundaries only.
QString breakable(const QString& text, int longest = 24);

}  // namespace wt::wrap

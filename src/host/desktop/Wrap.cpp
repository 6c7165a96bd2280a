/*
 * Breaks text to fit a width, either by measuring it or by marking where it may break. evenLines()
 * measures with the font and inserts real line ends, while breakable() knows no width and only
 * adds invisible break points to long words. Both cut words at the positions letterEnds() finds,
 * so an accent is never parted from its letter.
 */
#include "host/desktop/Wrap.h"

#include <QFontMetrics>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <utility>

namespace wt::wrap {
namespace {

constexpr QChar kZeroWidthSpace{0x200B};

// Where the letters of `word` end, as a reader counts them (an accent with
// its letter, a pair of surrogates as one).
QList<qsizetype> letterEnds(const QString& word)
{
    // Positions are QString indexes: an e with a separate combining accent, then an a, gives 2 and
    // 3. An empty word gives an empty list.
    QList<qsizetype> ends;
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, word);
    while (letters.toNextBoundary() > 0) ends << letters.position();
    return ends;
}

}  // namespace

QString evenLines(const QString& text, const QFontMetrics& fm, int limit)
{
    QStringList out;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        const int width = fm.horizontalAdvance(paragraph);
        if (width <= limit) {
            out << paragraph;
            continue;
        }
        // Rounded up, so limit must be above zero. A width of 250 with a limit of 100 gives 3
        // lines; with an average character of 6 the target is 83 + 12 = 95, the slack allowing for
        // uneven word lengths.
        const int lines = (width + limit - 1) / limit;
        const int target = std::min(limit, width / lines + fm.averageCharWidth() * 2);
        QString line;
        for (QString word : paragraph.split(QLatin1Char(' '))) {
            // A word no line can hold: its pieces fill whole lines of their own.
            while (fm.horizontalAdvance(word) > limit) {
                if (!line.isEmpty()) out << std::exchange(line, QString());
                qsizetype cut = 0;
                for (qsizetype end : letterEnds(word)) {
                    if (fm.horizontalAdvance(word.left(end)) > limit) break;
                    cut = end;
                }
                // Without this, a single letter wider than the limit would leave cut at 0 and the
                // loop would never end.
                if (cut == 0) cut = letterEnds(word).value(0, word.size());  // one letter at least
                out << word.left(cut);
                word = word.mid(cut);
            }
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            // A word wider than the target but within the limit still gets a line, since an empty
            // line takes any word.
            if (!line.isEmpty() && fm.horizontalAdvance(longer) > target) {
                out << line;
                line = word;
            } else {
                line = longer;
            }
        }
        out << line;
    }
    return out.join(QLatin1Char('\n'));
}

QString breakable(const QString& text, int longest)
{
    QString out;
    out.reserve(text.size());
    const QStringList words = text.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        if (i > 0) out += QLatin1Char(' ');
        const QList<qsizetype> ends = letterEnds(word);
        // With longest at 24, a word of 24 letters passes unchanged and one of 25 gets 24 break
        // points.
        if (ends.size() <= longest) {
            out += word;
            continue;
        }
        qsizetype from = 0;
        for (qsizetype end : ends) {
            if (from > 0) out += kZeroWidthSpace;
            out += word.mid(from, end - from);
            from = end;
        }
    }
    return out;
}

}  // namespace wt::wrap

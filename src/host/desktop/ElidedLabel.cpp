/*
 * Draws a one-line text cut to the contents rectangle and, by the same measure, decides whether
 * the tooltip must carry the whole of it. The stored text is never shortened: painting, tooltip
 * and accessible interface each start from text(). The first label built registers the factory
 * through which Qt obtains that interface. Size hints come from width_ and the font's height, so
 * the text's length never reaches the layout.
 */
#include "host/desktop/ElidedLabel.h"

#include <QAccessibleWidget>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

#include "host/desktop/Wrap.h"

namespace wt {
namespace {

// What a screen reader gets of the label: its name (the heading it stands
// under), and its whole text to read, however much of it is drawn.
class ElidedLabelAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ElidedLabelAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

    // The text interface is the second base, so its address can differ from this object's; the
    // cast must come before the pointer turns into void*.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? whole() : QAccessibleWidget::text(t);
    }

    // The end is exclusive: for "Willow", 2 and 5 become mid(2, 3), which gives "llo".
    QString text(int start, int end) const override { return whole().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(whole().size()); }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    QString whole() const { return static_cast<const QLabel*>(widget())->text(); }
};

QAccessibleInterface* accessibleFor(const QString&, QObject* object)
{
    // ElidedLabel declares no Q_OBJECT, so the class name Qt passes can't tell it from a plain
    // QLabel; the object itself is tested. Null leaves other widgets to Qt's remaining factories.
    auto* label = dynamic_cast<ElidedLabel*>(object);
    return label ? new ElidedLabelAccessible(label) : nullptr;
}

}  // namespace

ElidedLabel::ElidedLabel(int width, QWidget* parent) : QLabel(parent), width_(width)
{
    setTextFormat(Qt::PlainText);
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFor);
        return true;
    }();
    (void)installed;
    // It may take more room than its own width where the layout has it to
    // give, never less.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedLabel::setPlaceWidth(int width)
{
    width_ = width;
    // The layout has to ask for sizeHint() again, and the text has to be cut afresh even if the
    // geometry stays as it was.
    updateGeometry();
    update();
}

QSize ElidedLabel::sizeHint() const
{
    const QMargins m = contentsMargins();
    return {width_, fontMetrics().height() + m.top() + m.bottom()};
}

bool ElidedLabel::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip ||
        fontMetrics().horizontalAdvance(text()) <= contentsRect().width())
        return QLabel::event(event);
    // Rich text, escaped, so that a name is shown as typed, never as markup.
    const QFontMetrics fm = fontMetrics();
    // Order matters: lines are broken while the text still has its real width, then escaped, and
    // only then do newlines become tags, which escaping would otherwise show as text. "A<B",
    // newline, "C" ends as "A&lt;B<br>C".
    QString tip = wrap::evenLines(text(), fm, fm.averageCharWidth() * 50).toHtmlEscaped();
    if (!toolTip().isEmpty()) tip = toolTip().toHtmlEscaped() + QLatin1Char('\n') + tip;
    tip.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    QToolTip::showText(
        static_cast<QHelpEvent*>(event)->globalPos(),
        QStringLiteral("<p style=\"white-space:pre\">") + tip + QStringLiteral("</p>"), this);
    return true;
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect place = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, place.width());
    style()->drawItemText(&painter, place, static_cast<int>(alignment()), palette(), isEnabled(),
                          shown, foregroundRole());
}

}  // namespace wt

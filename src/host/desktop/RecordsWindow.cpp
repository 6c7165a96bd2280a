/*
 * Shows the record book as a grid with one row per record, under a title and above three command
 * buttons. The constructor builds the widgets once, with captions and tooltips read from the
 * front, and then calls refresh(), which fills in the holders and values and can be called again
 * whenever they change. Records are numbered from 1 but the label arrays from 0, so index k stands
 * for record k + 1 throughout.
 */
#include "host/desktop/RecordsWindow.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "game/Front.h"
#include "host/desktop/ElidedLabel.h"
#include "host/desktop/Look.h"
#include "records/RecordsScreen.h"

namespace wt {
namespace {

QFont scaled(QFont f, double factor, bool bold)
{
    // A font set in pixels reports a point size of -1, and such a font keeps its size. Otherwise
    // 10 points at a factor of 1.35 become 13.5.
    if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * factor);
    f.setBold(bold);
    return f;
}

}  // namespace

RecordsWindow::RecordsWindow(DesktopHost& host, double fit)
    : ScreenWindow(host, FormId::RecordBook, fit)
{
    look::paintYellow(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(px(24), px(18), px(24), px(18));
    outer->setSpacing(px(14));

    auto* title = new QLabel(
        QString::fromStdString(front().element(RecordsScreen::kTitleLabel).caption), this);
    title->setObjectName(objectNameOf(RecordsScreen::kTitleLabel));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(scaled(font(), 1.35, true));
    outer->addWidget(title);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    outer->addWidget(rule);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(px(28));
    grid->setVerticalSpacing(px(8));
    grid->setColumnStretch(1, 1);
    // Half the width of 22 capital Ms: if an M is 12 pixels wide, the column gets 132.
    const int holderWidth = fontMetrics().horizontalAdvance(QString(22, 'M')) / 2;
    // Measured in the same bold font the values are drawn in; the plain font could give too narrow
    // a column.
    const int valueWidth = QFontMetrics(scaled(font(), 1.0, true)).horizontalAdvance("-32768.5");
    for (std::size_t k = 0; k < kRecordCount; ++k) {
        const int row = static_cast<int>(k);
        const int record = row + 1;
        const Element& heading = front().element(RecordsScreen::headingOf(record));
        auto* caption = new QLabel(QString::fromStdString(heading.caption), this);
        caption->setObjectName(objectNameOf(RecordsScreen::headingOf(record)));
        caption->setToolTip(QString::fromStdString(heading.tooltip));
        caption->setFont(scaled(font(), 1.0, true));

        // Holders and values keep their places whatever the book holds: a
        // long name (UPDATE puts the player's in) is drawn cut.
        holders_[k] = new ElidedLabel(holderWidth, this);
        holders_[k]->setObjectName(objectNameOf(RecordsScreen::holderOf(record)));

        values_[k] = new ElidedLabel(valueWidth, this);
        values_[k]->setObjectName(objectNameOf(RecordsScreen::valueOf(record)));
        values_[k]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        values_[k]->setFont(scaled(font(), 1.0, true));

        // Each read out under the record's caption.
        for (QLabel* l : {static_cast<QLabel*>(holders_[k]), static_cast<QLabel*>(values_[k])}) {
            l->setAccessibleName(caption->text());
            l->setAccessibleDescription(caption->toolTip());
        }
        caption->setAccessibleDescription(caption->toolTip());
        caption->setBuddy(holders_[k]);

        grid->addWidget(caption, row, 0);
        grid->addWidget(holders_[k], row, 1);
        grid->addWidget(values_[k], row, 2);
    }
    outer->addLayout(grid);
    outer->addStretch(1);
    outer->addSpacing(px(6));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(px(12));
    for (Control control :
         {RecordsScreen::kUpdate, RecordsScreen::kInternet, RecordsScreen::kExit}) {
        QPushButton* b = commandButton(control);
        // All three buttons share one minimum width, twice that of the word INTERNET in the
        // button's font, so a short caption such as EXIT does not make a small button.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance("INTERNET") * 2);
        buttons->addWidget(b);
    }
    buttons->insertStretch(2, 1);  // UPDATE and INTERNET on the left, EXIT on the right
    outer->addLayout(buttons);
    // The window takes exactly the size its layout asks for and cannot be resized by hand, so a
    // change in a label's size hint would change the window too.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    setEscapeCommand(RecordsScreen::kExit);  // Escape leaves as EXIT does

    // Has to come after the loop above, since it writes through the label pointers set there.
    refresh();
}

void RecordsWindow::refresh()
{
    // Only holders and values are read again; a caption or tooltip that changed later would not
    // show up here.
    for (std::size_t k = 0; k < kRecordCount; ++k) {
        const int record = static_cast<int>(k) + 1;
        holders_[k]->setText(QString::fromStdString(front().text(RecordsScreen::holderOf(record))));
        values_[k]->setText(QString::fromStdString(front().text(RecordsScreen::valueOf(record))));
    }
}

}  // namespace wt

#include "host/desktop/RecordsWindow.h"

#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "game/Element.h"
#include "game/Game.h"
#include "host/desktop/ElidedLabel.h"
#include "host/desktop/Look.h"

namespace wt {
namespace {

QFont scaled(QFont f, double factor, bool bold)
{
    if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() * factor);
    f.setBold(bold);
    return f;
}

}  // namespace

RecordsWindow::RecordsWindow(DesktopHost& host) : ScreenWindow(host, FormId::RecordBook)
{
    look::paintYellow(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 18, 24, 18);
    outer->setSpacing(14);

    const Element* titleElement = game().find("Form2.title");
    auto* title =
        new QLabel(QString::fromStdString(titleElement ? titleElement->caption : ""), this);
    title->setObjectName("Form2.title");
    title->setAlignment(Qt::AlignCenter);
    title->setFont(scaled(font(), 1.35, true));
    outer->addWidget(title);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    outer->addWidget(rule);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(28);
    grid->setVerticalSpacing(8);
    grid->setColumnStretch(1, 1);
    const int holderWidth = fontMetrics().horizontalAdvance(QString(22, 'M')) / 2;
    const int valueWidth = QFontMetrics(scaled(font(), 1.0, true)).horizontalAdvance("-32768.5");
    for (std::size_t k = 0; k < kRecordCount; ++k) {
        const int row = static_cast<int>(k);
        const std::string n = std::to_string(k + 1);
        const Element* heading = game().find("Form2.heading" + n);
        auto* caption = new QLabel(QString::fromStdString(heading ? heading->caption : ""), this);
        caption->setObjectName(QString::fromStdString("Form2.heading" + n));
        caption->setToolTip(QString::fromStdString(heading ? heading->tooltip : ""));
        caption->setFont(scaled(font(), 1.0, true));

        // Holders and values keep their places whatever the book holds: a
        // long name (UPDATE puts the player's in) is drawn cut.
        holders_[k] = new ElidedLabel(holderWidth, this);
        holders_[k]->setObjectName(QString::fromStdString("Form2.name" + n));

        values_[k] = new ElidedLabel(valueWidth, this);
        values_[k]->setObjectName(QString::fromStdString("Form2.score" + n));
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
    outer->addSpacing(6);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    for (const char* control : {"Form2.Command2", "Form2.Command3", "Form2.Command1"}) {
        QPushButton* b = commandButton(control);
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance("INTERNET") * 2);
        buttons->addWidget(b);
    }
    buttons->insertStretch(2, 1);  // UPDATE and INTERNET on the left, EXIT on the right
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    setEscapeCommand("Form2.Command1");  // Escape leaves as EXIT does

    refresh();
}

void RecordsWindow::refresh()
{
    for (std::size_t k = 0; k < kRecordCount; ++k) {
        const std::string n = std::to_string(k + 1);
        holders_[k]->setText(QString::fromStdString(game().text("Form2.name" + n).value_or("")));
        values_[k]->setText(QString::fromStdString(game().text("Form2.score" + n).value_or("")));
    }
}

}  // namespace wt

#include "host/desktop/StartPanelWindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <string_view>

#include "career/StartPanel.h"
#include "game/Front.h"
#include "game/Screen.h"
#include "host/desktop/Look.h"
#include "host/desktop/Placement.h"
#include "host/desktop/TitlePicture.h"

namespace wt {
namespace {

// The game holds its texts with CR LF line ends; a Qt box shows lines.
QString shownText(const std::string& text)
{
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

StartPanelWindow::StartPanelWindow(DesktopHost& host, double fit)
    : ScreenWindow(host, FormId::StartPanel, fit)
{
    // The panel has no caption of its own; its window carries the program's.
    setWindowTitle(QString::fromUtf8(kProgramTitle.data(), kProgramTitle.size()));
    look::paintYellow(this);

    auto* picture = new TitlePicture(TitlePicture::Kind::Title, this);
    picture->setObjectName(objectNameOf(StartPanel::kPicture));
    const QString pictureTip =
        QString::fromStdString(front().element(StartPanel::kPicture).tooltip);
    picture->setToolTip(pictureTip);
    picture->setAccessibleName(pictureTip);
    picture->setFixedSize(picture->sizeHint() * fit);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(14), px(14), px(14), px(12));
    layout->setSpacing(px(10));
    layout->addWidget(picture, 0, Qt::AlignHCenter);

    // The panel's commands, top to bottom as the screen declares them; those
    // offered only at times are there only then.
    for (const Element& e : front().screen(FormId::StartPanel).elements()) {
        if (!e.command) continue;
        // The screen keeps its elements for the game's life: the name stays.
        const Control control{FormId::StartPanel, e.name.c_str()};
        QPushButton* b = commandButton(control);
        b->setMinimumHeight(b->sizeHint().height() * 3 / 2);
        QFont bold = b->font();
        bold.setBold(true);
        b->setFont(bold);
        layout->addWidget(b);
        // Not offered until the first refresh says so: a panel built with a
        // kept career waiting opens with the keyboard on CONTINUE.
        commands_.push_back({control, b, false});
    }

    notice_ = new QPlainTextEdit(this);
    notice_->setObjectName(objectNameOf(StartPanel::kNoticeBox));
    notice_->setReadOnly(true);
    notice_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont noticeFont = look::noticeFont();
    noticeFont.setPointSizeF(noticeFont.pointSizeF() * fit);
    notice_->setFont(noticeFont);
    notice_->setAccessibleName(QStringLiteral("Notice"));
    // Four lines of the notice fit without scrolling at any scale.
    const QFontMetrics fm(notice_->font());
    notice_->setFixedHeight(fm.lineSpacing() * 5 + 2 * notice_->frameWidth() + px(8));

    address_ = new QLabel(this);
    address_->setObjectName(objectNameOf(StartPanel::kAddressLabel));
    address_->setTextFormat(Qt::PlainText);
    address_->setAlignment(Qt::AlignCenter);
    const QString addressTip =
        QString::fromStdString(front().element(StartPanel::kAddressLabel).tooltip);
    address_->setToolTip(addressTip);
    address_->setAccessibleDescription(addressTip);
    QPalette red = address_->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        red.setColor(group, QPalette::WindowText, look::kAddressRed);
    address_->setPalette(red);
    QFont addressFont = address_->font();
    addressFont.setBold(true);
    address_->setFont(addressFont);

    layout->addWidget(notice_);
    layout->addWidget(address_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    refresh();
}

void StartPanelWindow::refresh()
{
    for (Command& c : commands_) {
        syncEnabled(c.button, c.control);
        const bool offered = front().offered(c.control);
        // A kept career waits: Enter takes it up rather than starting anew.
        if (offered && !c.offered && std::string_view(c.control.name) == StartPanel::kContinue.name)
            c.button->setFocus();
        c.offered = offered;
    }
    const QString notice = shownText(front().text(StartPanel::kNoticeBox));
    if (notice_->toPlainText() != notice) notice_->setPlainText(notice);
    const QString address = shownText(front().text(StartPanel::kAddressLabel));
    if (address_->text() != address) {
        address_->setText(address);
        address_->setAccessibleName(address);
    }
}

QSize StartPanelWindow::largestSize()
{
    // Every command shown for the measure, then as the game has them again.
    std::vector<QPushButton*> hidden;
    for (Command& c : commands_)
        if (!c.button->isVisibleTo(this)) hidden.push_back(c.button);
    for (QPushButton* b : hidden) b->setVisible(true);
    layout()->activate();
    const QSize largest = sizeHint();
    for (QPushButton* b : hidden) b->setVisible(false);
    layout()->activate();
    return largest;
}

void StartPanelWindow::resizeEvent(QResizeEvent* event)
{
    ScreenWindow::resizeEvent(event);
    if (!isVisible() || !event->oldSize().isValid() || event->oldSize() == event->size()) return;
    const QRect before(geometry().topLeft(), event->oldSize());
    place::centreOver(this, before.marginsAdded(place::frameMargins(this)));
}

}  // namespace wt

#include "host/desktop/StartPanelWindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "game/Element.h"
#include "game/Game.h"
#include "host/desktop/Look.h"
#include "host/desktop/TitlePicture.h"

namespace wt {
namespace {

// The game holds its texts with CR LF line ends; a Qt box shows lines.
QString shownText(const std::string& text)
{
    return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QString tooltipOf(Game& game, const char* control)
{
    const Element* e = game.find(control);
    return e ? QString::fromStdString(e->tooltip) : QString();
}

}  // namespace

StartPanelWindow::StartPanelWindow(DesktopHost& host) : ScreenWindow(host, FormId::StartPanel)
{
    // The panel has no caption of its own; its window carries the program's.
    setWindowTitle(QString::fromUtf8(kProgramTitle.data(), kProgramTitle.size()));
    look::paintYellow(this);

    auto* picture = new TitlePicture(TitlePicture::Kind::Title, this);
    picture->setObjectName("UserControl1.Image1");
    picture->setToolTip(tooltipOf(game(), "UserControl1.Image1"));

    auto big = [this](const char* control) {
        QPushButton* b = commandButton(control);
        b->setMinimumHeight(b->sizeHint().height() * 3 / 2);
        QFont bold = b->font();
        bold.setBold(true);
        b->setFont(bold);
        return b;
    };
    begin_ = big("UserControl1.Command4");
    continue_ = big("UserControl1.Continue");
    newCareer_ = big("UserControl1.NewCareer");

    notice_ = new QPlainTextEdit(this);
    notice_->setObjectName("UserControl1.Text1");
    notice_->setReadOnly(true);
    notice_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    notice_->setFont(look::noticeFont());
    // Four lines of the notice fit without scrolling at any scale.
    const QFontMetrics fm(notice_->font());
    notice_->setFixedHeight(fm.lineSpacing() * 5 + 2 * notice_->frameWidth() + 8);

    address_ = new QLabel(this);
    address_->setObjectName("UserControl1.Label1");
    address_->setTextFormat(Qt::PlainText);
    address_->setAlignment(Qt::AlignCenter);
    address_->setToolTip(tooltipOf(game(), "UserControl1.Label1"));
    QPalette red = address_->palette();
    red.setColor(QPalette::WindowText, look::kAddressRed);
    address_->setPalette(red);
    QFont addressFont = address_->font();
    addressFont.setBold(true);
    address_->setFont(addressFont);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 14, 14, 12);
    layout->setSpacing(10);
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addWidget(begin_);
    layout->addWidget(continue_);
    layout->addWidget(newCareer_);
    layout->addWidget(notice_);
    layout->addWidget(address_);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    refresh();
}

void StartPanelWindow::refresh()
{
    syncEnabled(begin_, "UserControl1.Command4");
    syncEnabled(continue_, "UserControl1.Continue");
    syncEnabled(newCareer_, "UserControl1.NewCareer");
    const QString notice = shownText(game().text("UserControl1.Text1").value_or(""));
    if (notice_->toPlainText() != notice) notice_->setPlainText(notice);
    const QString address = shownText(game().text("UserControl1.Label1").value_or(""));
    if (address_->text() != address) address_->setText(address);
}

}  // namespace wt

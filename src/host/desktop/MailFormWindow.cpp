#include "host/desktop/MailFormWindow.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "game/Front.h"
#include "host/desktop/Accessible.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/Look.h"

namespace wt {
namespace {

// The form's background. Its tooltip shows over the background alone: a
// heading or box without a tooltip of its own shows none.
class Backdrop : public QWidget {
public:
    using QWidget::QWidget;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip &&
            childAt(static_cast<QHelpEvent*>(e)->pos()) != nullptr) {
            QToolTip::hideText();
            e->ignore();
            return true;
        }
        return QWidget::event(e);
    }
};

}  // namespace

MailFormWindow::MailFormWindow(DesktopHost& host, FormId form, double fit,
                               const std::vector<MailField>& fields, Control command,
                               std::optional<Control> backdropLabel)
    : ScreenWindow(host, form, fit), command_(command)
{
    look::paintYellow(this);

    // The form's background (a label with no text) carries its own
    // tooltip; the fields sit on it.
    auto* backdrop = new Backdrop(this);
    if (backdropLabel) {
        backdrop->setObjectName(objectNameOf(*backdropLabel));
        backdrop->setToolTip(QString::fromStdString(front().element(*backdropLabel).tooltip));
    }
    auto* grid = new QGridLayout(backdrop);
    grid->setHorizontalSpacing(px(12));
    grid->setVerticalSpacing(px(8));
    int row = 0;
    for (const MailField& f : fields) {
        Box box{Control{form, f.name}};
        front().element(box.control);  // a field the form does not have fails here
        // Made on the form, so it measures itself in the form's font.
        QWidget* editor = makeBox(f, box, backdrop);
        auto* heading = new QLabel(QString::fromUtf8(f.heading), backdrop);
        heading->setToolTip(QString::fromUtf8(f.headingTooltip));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->setBuddy(editor);
        editor->setObjectName(objectNameOf(box.control));
        editor->setToolTip(QString::fromUtf8(f.boxTooltip));
        // A screen reader names the box by its heading.
        editor->setAccessibleName(heading->text());
        if (box.combo && box.combo->lineEdit())
            box.combo->lineEdit()->setAccessibleName(heading->text());
        editor->setAccessibleDescription(QString::fromUtf8(f.boxTooltip));
        heading->setAccessibleDescription(QString::fromUtf8(f.headingTooltip));
        if (f.multiLine) {
            heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            grid->addWidget(heading, row++, 0, 1, 2);
            grid->addWidget(editor, row, 0, 1, 2);
            grid->setRowStretch(row, 1);
        } else {
            grid->addWidget(heading, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
            grid->addWidget(editor, row, 1);
            // Room for a long address or server name in the font in use.
            editor->setMinimumWidth(QFontMetrics(editor->font()).averageCharWidth() * 34);
        }
        ++row;
        boxes_.push_back(box);
    }
    grid->setColumnStretch(1, 1);

    send_ = commandButton(command);
    send_->setMinimumWidth(send_->sizeHint().width() + fontMetrics().averageCharWidth() * 4);
    // The line that tells of a send on its way, left of the command.
    status_ = new QLabel(backdrop);
    status_->setObjectName(QString::fromUtf8(formName(form).data()) + QStringLiteral(".status"));
    status_->setTextFormat(Qt::PlainText);
    status_->setMinimumWidth(fontMetrics().averageCharWidth() * 16);
    auto* foot = new QHBoxLayout;
    foot->addWidget(status_);
    foot->addStretch(1);
    foot->addWidget(send_);
    grid->addLayout(foot, row, 0, 1, 2);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(backdrop);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    grid->setContentsMargins(px(16), px(16), px(16), px(16));

    // Tab walks the boxes top to bottom and ends on the send command.
    QWidget* before = nullptr;
    for (const Box& b : boxes_) {
        QWidget* w = b.line    ? static_cast<QWidget*>(b.line)
                     : b.lines ? static_cast<QWidget*>(b.lines)
                               : static_cast<QWidget*>(b.combo);
        if (before) setTabOrder(before, w);
        before = w;
    }
    if (before) setTabOrder(before, send_);
    if (!boxes_.empty() && boxes_.front().line) boxes_.front().line->setFocus();
    // The forms have no leaving command: Escape is their close control.
    setEscapeCloses();

    refresh();
}

QWidget* MailFormWindow::makeBox(const MailField& f, Box& box, QWidget* parent)
{
    const Control control = box.control;
    if (f.kind == Kind::ComboBox) {
        box.combo = new QComboBox(parent);
        box.combo->setEditable(true);
        accessible::nameByLabel(box.combo);
        box.combo->setInsertPolicy(QComboBox::NoInsert);  // the choices are the form's
        connect(box.combo, &QComboBox::editTextChanged, this,
                [this, control](const QString& text) { typed(control, text); });
        return box.combo;
    }
    if (f.multiLine) {
        box.lines = new QPlainTextEdit(parent);
        box.lines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        box.lines->setTabChangesFocus(true);
        box.lines->setMinimumHeight(QFontMetrics(box.lines->font()).lineSpacing() * 6);
        QPlainTextEdit* edit = box.lines;
        connect(edit, &QPlainTextEdit::textChanged, this,
                [this, control, edit] { typed(control, edit->toPlainText()); });
        return box.lines;
    }
    box.line = new QLineEdit(parent);
    if (f.maxLength) box.line->setMaxLength(static_cast<int>(f.maxLength));
    connect(box.line, &QLineEdit::textEdited, this,
            [this, control](const QString& text) { typed(control, text); });
    return box.line;
}

void MailFormWindow::showStatus(const QString& status)
{
    status_->setText(status);
    // A send on its way: the command looks as unpressable as it is.
    send_->setEnabled(status.isEmpty() && front().enabled(command_));
    status_->repaint();
    send_->repaint();
}

void MailFormWindow::typed(Control control, const QString& text)
{
    if (showing_) return;
    host().setText(control, text.toStdString());
}

void MailFormWindow::refreshChoices(QComboBox* combo)
{
    QStringList want;
    for (const std::string& c : choices()) want << QString::fromStdString(c);
    QStringList have;
    for (int i = 0; i < combo->count(); ++i) have << combo->itemText(i);
    if (have == want) return;
    combo->clear();
    combo->addItems(want);
}

void MailFormWindow::refresh()
{
    showing_ = true;
    for (Box& b : boxes_) {
        const QString text = QString::fromStdString(front().text(b.control));
        if (b.line && b.line->text() != text) b.line->setText(text);
        if (b.lines && b.lines->toPlainText() != text) b.lines->setPlainText(text);
        if (b.combo) {
            refreshChoices(b.combo);
            if (b.combo->currentText() != text) b.combo->setEditText(text);
        }
    }
    syncEnabled(send_, command_);
    if (busy()) send_->setEnabled(false);
    showing_ = false;
}

}  // namespace wt

#include "host/desktop/MainWindow.h"

#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <algorithm>
#include <functional>
#include <string_view>

#include "app/App.h"
#include "career/EndNotice.h"
#include "career/MainScreen.h"
#include "game/Front.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/ElidedLabel.h"
#include "host/desktop/Look.h"
#include "host/desktop/TitlePicture.h"
#include "host/desktop/Wrap.h"

namespace wt {
namespace {

// A label that reacts to a click, and to Enter or Space when it has the
// keyboard focus (the player's name: a click renames him).
class ClickableLabel : public ElidedLabel {
public:
    ClickableLabel(std::function<void()> onClick, int width, QWidget* parent)
        : ElidedLabel(width, parent), onClick_(std::move(onClick))
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) onClick_();
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: onClick_(); break;
        default: ElidedLabel::keyPressEvent(e);
        }
    }
    void paintEvent(QPaintEvent* e) override
    {
        ElidedLabel::paintEvent(e);
        if (!hasFocus()) return;
        QStylePainter p(this);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }

private:
    std::function<void()> onClick_;
};

// The career's lines: as tall as the commands beside it allow, never less
// than seven lines.
class HistoryList : public QListWidget {
public:
    using QListWidget::QListWidget;
    QSize sizeHint() const override { return {QListWidget::sizeHint().width(), minimumHeight()}; }

protected:
    // The keyboard's place is plain to see on the yellow: an outline in the
    // game's ink around the list while it has the focus.
    void paintEvent(QPaintEvent* e) override
    {
        QListWidget::paintEvent(e);
        if (!hasFocus()) return;
        QPainter p(viewport());
        p.setPen(QPen(look::kFocus, 2));
        p.drawRect(viewport()->rect().adjusted(1, 1, -1, -1));
    }
};

QLabel* heading(const QString& text, const QString& tooltip, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setToolTip(tooltip);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

QString qs(const char* text) { return QString::fromUtf8(text); }

// The keys of the menu items, shown beside them: F1 for how to play, as
// everywhere.
QKeySequence shortcutFor(Control item)
{
    const std::string_view name = item.name;
    if (name == MainScreen::kHowToPlay.name) return QKeySequence::HelpContents;
    if (name == MainScreen::kExportCard.name) return QKeySequence(Qt::CTRL | Qt::Key_E);
    return {};
}

}  // namespace

MainWindow::MainWindow(DesktopHost& host, double fit) : ScreenWindow(host, FormId::MainScreen, fit)
{
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    look::paintYellow(this);

    // Left: the sheet's shown fields, each under (beside) its heading.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(px(12));
    grid->setVerticalSpacing(px(3));
    const QFontMetrics fm(font());
    int row = 0;
    for (const MainScreen::Row& r : MainScreen::rows()) {
        const Control control{FormId::MainScreen, r.field};
        QLabel* head = heading(qs(r.heading), qs(r.tooltip), this);
        head->setObjectName(objectNameOf(control) + qs(".heading"));
        head->setAccessibleDescription(qs(r.tooltip));
        grid->addWidget(head, row, 0);
        if (std::string_view(r.field) == MainScreen::kSalary) {
            salary_ = new QLineEdit(this);
            salary_->setObjectName(objectNameOf(control));
            salary_->setToolTip(qs(r.tooltip));
            salary_->setAccessibleName(qs(r.heading));
            salary_->setAccessibleDescription(qs(r.tooltip));
            salary_->setMaxLength(static_cast<int>(front().element(control).maxLength));
            salary_->setFixedWidth(fm.horizontalAdvance(QLatin1Char('0')) *
                                   (MainScreen::kSalaryLength + 4));
            connect(salary_, &QLineEdit::textEdited, this, [this](const QString& text) {
                this->host().setText(MainScreen::kSalaryBox, text.toStdString());
            });
            head->setBuddy(salary_);
            grid->addWidget(salary_, row, 1, Qt::AlignLeft);
        } else {
            // A value keeps its place whatever it holds: a long name is
            // drawn cut, and the screen keeps its size.
            const int place = fm.horizontalAdvance(QLatin1Char('M')) * 9;
            ElidedLabel* value =
                std::string_view(r.field) == MainScreen::kName
                    ? new ClickableLabel([this] { this->host().click(MainScreen::kNameLabel); },
                                         place, this)
                    : new ElidedLabel(place, this);
            value->setObjectName(objectNameOf(control));
            value->setToolTip(qs(r.tooltip));
            // Read out under its heading, with the whole value.
            value->setAccessibleName(qs(r.heading));
            value->setAccessibleDescription(qs(r.tooltip));
            head->setBuddy(value);
            grid->addWidget(value, row, 1);
            values_.push_back({control, value, r.percent});
        }
        front().element(control);  // a field the screen does not have fails here
        ++row;
    }
    grid->setColumnStretch(1, 1);

    QLabel* historyHeading =
        heading(qs(MainScreen::kHistoryHeading), qs(MainScreen::kHistoryHeadingTooltip), this);
    historyHeading->setObjectName(objectNameOf(MainScreen::kHistoryList) + qs(".heading"));
    history_ = new HistoryList(this);
    history_->setObjectName(objectNameOf(MainScreen::kHistoryList));
    history_->setToolTip(qs(MainScreen::kHistoryTooltip));
    history_->setAccessibleName(qs(MainScreen::kHistoryHeading));
    history_->setAccessibleDescription(qs(MainScreen::kHistoryTooltip));
    historyHeading->setAccessibleDescription(qs(MainScreen::kHistoryHeadingTooltip));
    historyHeading->setBuddy(history_);
    history_->setSelectionMode(QAbstractItemView::SingleSelection);
    history_->setWordWrap(true);
    history_->setMinimumWidth(fm.horizontalAdvance(QLatin1Char('x')) * 44);
    history_->setMinimumHeight(fm.lineSpacing() * 7 + 2 * history_->frameWidth() + px(4));
    historyHeading->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* left = new QVBoxLayout;
    left->addLayout(grid);
    left->setSpacing(px(3));
    left->addSpacing(px(12));
    left->addWidget(historyHeading);
    left->addWidget(history_, 1);  // the list takes what height is left

    // The rule dividing the screen.
    auto* rule = new QFrame(this);
    rule->setObjectName("Form1.rule");
    rule->setFrameShape(QFrame::VLine);
    rule->setFrameShadow(QFrame::Plain);
    rule->setLineWidth(2);
    QPalette ink = rule->palette();
    ink.setColor(QPalette::WindowText, look::kInk);
    rule->setPalette(ink);

    // Right: the picture and the commands, top to bottom.
    auto* right = new QVBoxLayout;
    right->setSpacing(px(6));
    // Once the career is over, the picture gives way to the notice that
    // says how it ended, in the same place.
    top_ = new QStackedWidget(this);
    auto* picture = new TitlePicture(TitlePicture::Kind::Emblem, top_);
    picture->setObjectName("Form1.Picture");
    picture->setAccessibleName(qs("A bat, a ball and a set of stumps"));
    endNotice_ = new QLabel(top_);
    endNotice_->setObjectName("Form1.endNotice");
    endNotice_->setTextFormat(Qt::PlainText);
    endNotice_->setWordWrap(true);
    endNotice_->setAlignment(Qt::AlignCenter);
    endNotice_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    QFont noticeFont = endNotice_->font();
    noticeFont.setBold(true);
    endNotice_->setFont(noticeFont);
    top_->addWidget(picture);
    top_->addWidget(endNotice_);
    top_->setFixedSize(picture->sizeHint() * fit);
    right->addWidget(top_, 0, Qt::AlignHCenter);
    right->addSpacing(px(6));
    for (const CommandRow& c : MainScreen::commands()) {
        const Control control{FormId::MainScreen, c.name};
        QPushButton* b = commandButton(control);
        b->setMinimumHeight(b->sizeHint().height() + px(4));
        right->addWidget(b);
        commands_.emplace_back(control, b);
    }
    right->addStretch(1);

    auto* root = new QHBoxLayout(this);
    root->setContentsMargins(px(16), px(14), px(16), px(14));
    root->setSpacing(px(16));
    root->addLayout(left, 1);
    root->addWidget(rule);
    root->addLayout(right);
    root->setSizeConstraint(QLayout::SetFixedSize);

    // The menu bar, where the platform puts one: above the screen, which
    // stays as it is below it. Its menus and items are the game's.
    auto* bar = new QMenuBar(this);
    bar->setObjectName("Form1.menuBar");
    std::vector<std::pair<std::string_view, QMenu*>> menus;
    for (const MenuRow& item : MainScreen::menu()) {
        const Control control{FormId::MainScreen, item.name};
        const Element& e = front().element(control);
        auto menu = std::find_if(menus.begin(), menus.end(),
                                 [&](const auto& m) { return m.first == item.menu; });
        if (menu == menus.end()) {
            QMenu* added = bar->addMenu(QLatin1Char('&') + qs(item.menu));
            added->setPalette(look::gamePalette());
            menu = menus.insert(menus.end(), {item.menu, added});
        }
        QAction* action = menu->second->addAction(QString::fromStdString(e.caption));
        action->setObjectName(objectNameOf(control));
        action->setShortcut(shortcutFor(control));
        connect(action, &QAction::triggered, this,
                [this, control] { this->host().click(control); });
        menuItems_.emplace_back(control, action);
    }
    // Quitting is the program's, not the game's: the last item of the first
    // menu, as desktops have it.
    if (!menus.empty()) {
        QMenu* first = menus.front().second;
        first->addSeparator();
        QAction* quit = first->addAction(qs("Quit"));
        quit->setObjectName(qs("Form1.quit"));
        quit->setShortcut(QKeySequence::Quit);
        connect(quit, &QAction::triggered, this, [this] { this->host().quit(); });
    }
    bar->setAccessibleName(qs("Menu bar"));
    scenarioNote_ = new ElidedLabel(px(340), bar);
    scenarioNote_->setObjectName(qs("Form1.scenarioNote"));
    scenarioNote_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    scenarioNote_->setContentsMargins(0, 0, px(8), 0);
    scenarioNote_->setAccessibleName(qs("Scenario difficulty"));
    scenarioNote_->hide();
    bar->setCornerWidget(scenarioNote_, Qt::TopRightCorner);
    root->setMenuBar(bar);

    // Opening on NEXT MATCH: Enter plays the next match day.
    commands_.front().second->setFocus();
    refresh();
}

void MainWindow::refresh()
{
    for (const Value& v : values_) {
        QString text = QString::fromStdString(front().text(v.field));
        if (v.percent) text += QLatin1Char('%');
        if (v.label->text() != text) v.label->setText(text);
    }
    if (const QString& note = host().scenarioNote(); scenarioNote_->text() != note) {
        scenarioNote_->setText(note);
        scenarioNote_->setToolTip(host().scenarioNoteWhole());
        scenarioNote_->setAccessibleDescription(host().scenarioNoteWhole());
        scenarioNote_->setVisible(!note.isEmpty());
    }
    const QString salary = QString::fromStdString(front().text(MainScreen::kSalaryBox));
    if (salary_->text() != salary) salary_->setText(salary);

    // History is only ever appended to: show the new lines and bring the
    // newest into view. (A list shorter than shown means a new sheet.)
    const auto& lines = front().history();
    if (lines.size() < static_cast<std::size_t>(history_->count())) history_->clear();
    if (lines.size() > static_cast<std::size_t>(history_->count())) {
        for (std::size_t i = static_cast<std::size_t>(history_->count()); i < lines.size(); ++i) {
            // A line with a long name wraps within the list, its score in view.
            const QString line = QString::fromStdString(lines[i]);
            auto* item = new QListWidgetItem(wrap::breakable(line));
            item->setData(Qt::AccessibleTextRole, line);
            history_->addItem(item);
        }
        history_->scrollToBottom();
    }

    for (auto& [control, button] : commands_) syncEnabled(button, control);
    for (auto& [control, action] : menuItems_) action->setEnabled(front().enabled(control));

    const auto& end = host().app().mainScreen().end;
    const QString notice = end ? QString::fromStdString(endNotice(*end)) : QString();
    if (endNotice_->text() != notice) {
        endNotice_->setText(notice);
        endNotice_->setAccessibleName(notice);
    }
    top_->setCurrentIndex(end ? 1 : 0);
}

}  // namespace wt

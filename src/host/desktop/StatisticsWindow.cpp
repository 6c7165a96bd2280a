/*
 * Lays the statistics out in two columns and fills them with the game's texts and graph. The
 * constructor builds the widgets once, taking the headed figures from the table in
 * StatisticsScreen::figures(), and keeps pointers to the ones whose content changes. refresh()
 * then asks front() for each text by its control and builds the plot from the app's statistics.
 */
#include "host/desktop/StatisticsWindow.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "game/Front.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/Look.h"
#include "host/desktop/PlotView.h"
#include "stats/StatisticsGraph.h"
#include "stats/StatisticsScreen.h"

namespace wt {
namespace {

QPlainTextEdit* textBox(QWidget* parent, const QString& heading, Control control)
{
    auto* box = new QPlainTextEdit(parent);
    box->setReadOnly(true);
    box->setObjectName(ScreenWindow::objectNameOf(control));
    box->setAccessibleName(heading);
    // An entry stays on one line; one wider than the box is reached by scrolling sideways.
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A season's line whole: "Matches 101-110: 10 innings, 1,234 runs, ...".
    box->setMinimumWidth(box->fontMetrics().horizontalAdvance(QString(52, 'n')));
    return box;
}

}  // namespace

StatisticsWindow::StatisticsWindow(DesktopHost& host, double fit)
    : ScreenWindow(host, FormId::Statistics, fit)
{
    look::paintYellow(this);
    setWindowTitle(StatisticsScreen::kCaption);
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(px(18), px(14), px(18), px(14));
    outer->setSpacing(px(18));

    auto* left = new QVBoxLayout;
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(px(16));
    int row = 0;
    for (const StatisticsScreen::Row& r : StatisticsScreen::figures()) {
        const Control c{FormId::Statistics, r.name};
        auto* heading = new QLabel(QString::fromUtf8(r.heading), this);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        heading->setToolTip(QString::fromUtf8(r.tooltip));
        auto* value = new QLabel(this);
        value->setObjectName(objectNameOf(c));
        value->setAccessibleName(heading->text());
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        heading->setBuddy(value);
        grid->addWidget(heading, row, 0);
        grid->addWidget(value, row, 1);
        // The control is kept beside its label because it is the key by which refresh() asks for
        // the figure's text.
        figures_.emplace_back(c, value);
        ++row;
    }
    left->addLayout(grid);
    left->addWidget(new QLabel(tr("Seasons of ten matches"), this));
    seasons_ = textBox(this, tr("Seasons"), {FormId::Statistics, StatisticsScreen::kSeasons});
    left->addWidget(seasons_);
    left->addWidget(new QLabel(tr("Highest scores"), this));
    highScores_ =
        textBox(this, tr("Highest scores"), {FormId::Statistics, StatisticsScreen::kHighScores});
    left->addWidget(highScores_);
    outer->addLayout(left);

    auto* right = new QVBoxLayout;
    graph_ = new PlotView(this);
    graph_->setObjectName(objectNameOf({FormId::Statistics, StatisticsScreen::kGraph}));
    graph_->setMinimumSize(px(480), px(260));
    right->addWidget(graph_, 1);
    right->addWidget(new QLabel(tr("Every innings"), this));
    innings_ = textBox(this, tr("Every innings"), {FormId::Statistics, StatisticsScreen::kInnings});
    right->addWidget(innings_, 1);
    // Only this column has a stretch factor, so extra width goes to the graph and the innings;
    // their own equal factors share out the extra height.
    outer->addLayout(right, 1);
    setEscapeCloses();
    resize(px(1040), px(620));
    // Must come after every widget is made: refresh() writes through the box and graph pointers,
    // which are null until then.
    refresh();
}

void StatisticsWindow::refresh()
{
    for (const auto& [control, label] : figures_)
        label->setText(QString::fromStdString(front().text(control)));
    const auto set = [&](QPlainTextEdit* box, const char* name) {
        const QString text = QString::fromStdString(front().text({FormId::Statistics, name}));
        // Setting the text again would lose the reader's scroll position and selection, and
        // refresh() runs after every call into the game, so an unchanged text is left alone.
        if (box->toPlainText() != text) box->setPlainText(text);
    };
    set(seasons_, StatisticsScreen::kSeasons);
    set(highScores_, StatisticsScreen::kHighScores);
    set(innings_, StatisticsScreen::kInnings);
    // The plot is requested at a fixed size scaled by the fit, not at the view's current size: a
    // fit of 0.5 asks for 280 by 150.
    graph_->setPlot(statisticsPlot(host().app().statistics().statistics(), px(560), px(300)));
}

}  // namespace wt

/*
 * Plays many continuations of a copied career on worker threads and shows how far they have come,
 * then the summary, fan chart and tables. start() creates the Outlook and the threads that call
 * play() on it, and a timer drives poll(), which hands over to finish() once the run is complete
 * or cancelled. finish() joins the threads, takes the figures and drops the Outlook, so a non-null
 * outlook_ means a run is under way. The threads hold a bare pointer to that Outlook, so they must
 * be joined before it is reset or replaced.
 */
#include "host/desktop/OutlookWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <random>
#include <system_error>

#include "host/desktop/PlotView.h"
#include "sim/Outlook.h"
#include "sim/OutlookText.h"

namespace wt {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QTableWidget* tableOf(const OutlookTable& t, QWidget* parent)
{
    auto* w = new QTableWidget(static_cast<int>(t.rows.size()), static_cast<int>(t.headings.size()),
                               parent);
    w->setAccessibleName(qs(t.caption));
    QStringList headings;
    for (const std::string& h : t.headings) headings << qs(h);
    w->setHorizontalHeaderLabels(headings);
    w->verticalHeader()->hide();
    w->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Cells beyond the last heading are dropped, and a row shorter than the headings leaves its
    // remaining cells without an item.
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        for (std::size_t c = 0; c < t.rows[r].size() && c < t.headings.size(); ++c) {
            auto* item = new QTableWidgetItem(qs(t.rows[r][c]));
            if (c > 0) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            w->setItem(static_cast<int>(r), static_cast<int>(c), item);
        }
    // The first column takes the spare width, while the others stay as wide as their contents.
    w->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < w->columnCount(); ++c)
        w->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    return w;
}

}  // namespace

OutlookWindow::OutlookWindow(CareerCopy copy, QWidget* parent, std::uint64_t continuations)
    : QDialog(parent), copy_(std::move(copy)), continuations_(continuations)
{
    setObjectName("Outlook");
    setWindowTitle(tr("Willowtide --- Outlook"));
    // Qt deletes the window once a close is accepted, so it has to live on the heap and nobody may
    // keep using a pointer to it after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);

    auto* outer = new QVBoxLayout(this);
    auto* controls = new QHBoxLayout;
    auto* playLabel = new QLabel(tr("Play on &as:"), this);
    strategy_ = new QComboBox(this);
    strategy_->setObjectName("Outlook.strategy");
    // Each entry carries its enum value as item data. start() casts that back, so neither the
    // order of the list nor its wording matters to the choice.
    for (OutlookStrategy s : kOutlookStrategies)
        strategy_->addItem(QString::fromUtf8(outlookStrategyName(s)), static_cast<int>(s));
    // As he has played so far, unless the person picks another way.
    strategy_->setCurrentIndex(strategy_->findData(static_cast<int>(OutlookRequest{}.strategy)));
    playLabel->setBuddy(strategy_);
    start_ = new QPushButton(tr("&Look ahead"), this);
    start_->setObjectName("Outlook.start");
    start_->setDefault(true);
    cancel_ = new QPushButton(tr("Cancel"), this);
    cancel_->setObjectName("Outlook.cancel");
    cancel_->setEnabled(false);
    progress_ = new QProgressBar(this);
    progress_->setObjectName("Outlook.progress");
    progress_->setAccessibleName(tr("Continuations played"));
    // The bar counts in percent, not in continuations; poll() and finish() both convert to it.
    progress_->setRange(0, 100);
    progress_->setValue(0);
    controls->addWidget(playLabel);
    controls->addWidget(strategy_);
    controls->addWidget(start_);
    controls->addWidget(progress_, 1);
    controls->addWidget(cancel_);
    outer->addLayout(controls);

    summary_ = new QLabel(tr("Pick how he plays on, then Look ahead: %1 careers are played on from "
                             "this one, which stays as it is.")
                              .arg(continuations_),
                          this);
    summary_->setObjectName("Outlook.summary");
    summary_->setWordWrap(true);
    outer->addWidget(summary_);
    learnt_ = new QLabel(this);
    learnt_->setObjectName("Outlook.learnt");
    learnt_->setWordWrap(true);
    learnt_->hide();
    outer->addWidget(learnt_);

    auto* results = new QHBoxLayout;
    fan_ = new PlotView(this);
    fan_->setObjectName("Outlook.fan");
    fan_->setMinimumSize(420, 300);
    results->addWidget(fan_, 3);
    tables_ = new QTabWidget(this);
    tables_->setObjectName("Outlook.tables");
    tables_->setMinimumWidth(440);
    results->addWidget(tables_, 2);
    outer->addLayout(results, 1);

    poll_ = new QTimer(this);
    poll_->setInterval(100);
    connect(poll_, &QTimer::timeout, this, &OutlookWindow::poll);
    connect(start_, &QPushButton::clicked, this, &OutlookWindow::start);
    connect(cancel_, &QPushButton::clicked, this, &OutlookWindow::cancel);
    // Room for the fan beside every tab of the tables, where the screen has it.
    QSize size(1240, 640);
    // Without a parent the primary screen sets the limit. With 1280 by 720 free, 95% is 1216 by
    // 684, so the window opens at 1216 by 640.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.95);
    resize(size);
}

// Destroying a std::thread that is still joinable ends the program, so the threads are joined
// before the members go.
OutlookWindow::~OutlookWindow() { stopThreads(); }

void OutlookWindow::start()
{
    // The threads of an earlier run still point at the old Outlook, so they end before it is
    // replaced below.
    stopThreads();
    OutlookRequest request;
    request.start = copy_;
    request.continuations = continuations_;
    request.strategy = static_cast<OutlookStrategy>(strategy_->currentData().toInt());
    // A fresh seed each time: the figures move by their intervals at most.
    request.seed = std::random_device{}() & 0x7FFFFFFFu;
    outlook_ = std::make_unique<Outlook>(std::move(request));
    // Every core but one plays; the window's thread only watches.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned j = 0; j < cores; ++j) {
        // The system may refuse another thread; the run then goes on with those already started.
        try {
            threads_.emplace_back([o = outlook_.get()] { o->play(); });
        } catch (const std::system_error&) {
            break;
        }
    }
    // This call blocks the window until play() returns; the poll() at the end of this method then
    // finds the run complete and shows the results at once.
    if (threads_.empty()) outlook_->play();  // no thread to be had: played here
    progress_->setValue(0);
    start_->setEnabled(false);
    strategy_->setEnabled(false);
    cancel_->setEnabled(true);
    summary_->setText(tr("Playing on…"));
    // The timer starts before the first poll because that poll may already reach finish(), which
    // stops it. In the other order it would go on ticking with nothing to watch.
    poll_->start();
    poll();
}

void OutlookWindow::cancel()
{
    // This only asks the run to stop. A later poll() sees the cancelled state and lets finish()
    // show what was played up to then.
    if (outlook_) outlook_->cancel();
}

void OutlookWindow::poll()
{
    if (!outlook_) return;
    // The divisor is at least 1, so a total of zero gives a share of 0 and not a division by zero.
    // With 2,500 of 10,000 done the bar shows 25.
    const double share =
        double(outlook_->done()) / double(std::max<std::uint64_t>(1, outlook_->total()));
    progress_->setValue(static_cast<int>(share * 100));
    if (outlook_->done() >= outlook_->total() || outlook_->cancelled()) finish();
}

void OutlookWindow::finish()
{
    poll_->stop();
    // The threads are joined before the figures are taken, so none is still adding to them, and
    // the figures are taken before the Outlook is dropped.
    stopThreads();
    const OutlookFigures f = outlook_->figures();
    outlook_.reset();
    // After a cancelled run the bar stays at the share really played: 3,333 of 10,000 gives 33.
    progress_->setValue(static_cast<int>(100 * f.played / std::max<std::uint64_t>(1, f.asked)));
    summary_->setText(qs(outlookSummary(f)));
    learnt_->setText(qs(f.learnt));
    learnt_->setVisible(!f.learnt.empty());
    fan_->setPlot(outlookPlot(f, 560, 360));
    // removeTab() takes a page out without deleting it, so each page of the last run is deleted by
    // hand. The remaining tabs move down, which is why the index stays 0.
    while (tables_->count() > 0) {
        QWidget* w = tables_->widget(0);
        tables_->removeTab(0);
        delete w;
    }
    for (const OutlookTable& t : outlookTables(f))
        tables_->addTab(tableOf(t, tables_), qs(t.caption));
    start_->setEnabled(true);
    strategy_->setEnabled(true);
    cancel_->setEnabled(false);
}

void OutlookWindow::stopThreads()
{
    // Cancels only a run with continuations left, so that one which played them all is not marked
    // as cancelled. Joining waits for each play() to return, and clearing the list makes a second
    // call harmless.
    if (outlook_ && !threads_.empty() && outlook_->done() < outlook_->total()) outlook_->cancel();
    for (std::thread& t : threads_) t.join();
    threads_.clear();
}

void OutlookWindow::closeEvent(QCloseEvent* event)
{
    // Closing while it runs stops the threads before the window goes.
    if (outlook_) {
        // Cancelling first keeps the join short, and the reset makes running() false and turns any
        // later poll() into a no-op.
        outlook_->cancel();
        stopThreads();
        outlook_.reset();
    }
    poll_->stop();
    event->accept();
}

}  // namespace wt

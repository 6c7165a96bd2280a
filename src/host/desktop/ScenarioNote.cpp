/*
 * Runs a difficulty estimate in short slices on the event loop and hands each note to the show_
 * callback. loaded() answers from known_ when the text is found there; otherwise it creates
 * running_ and starts the timer, whose timeouts call slice() until play() reports the end. The
 * result is then kept and told, while over() abandons an estimate and clears the note.
 */
#include "host/desktop/ScenarioNote.h"

#include <QElapsedTimer>

namespace wt {
namespace {

// A slice leaves the program's events a turn at least every 20 ms.
constexpr qint64 kSliceMs = 20;

}  // namespace

ScenarioNote::ScenarioNote(Show show, std::uint64_t careers)
    : show_(std::move(show)), careers_(careers)
{
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, &ScenarioNote::slice);
}

ScenarioNote::~ScenarioNote() = default;

void ScenarioNote::loaded(const std::string& text)
{
    running_.reset();
    shown_ = true;
    if (const auto won = known_.find(text)) {
        timer_.stop();
        tell(*won);
        return;
    }
    running_ = std::make_unique<ScenarioDifficulty>(text, careers_);
    show_(tr("Estimating how hard this scenario is…"), {});
    timer_.start();
}

void ScenarioNote::over()
{
    timer_.stop();
    running_.reset();
    if (shown_) show_({}, {});
    shown_ = false;
}

void ScenarioNote::slice()
{
    if (!running_) {
        timer_.stop();
        return;
    }
    QElapsedTimer spent;
    spent.start();
    bool finished = false;
    while (!finished && spent.elapsed() < kSliceMs) finished = running_->play(10);
    if (!finished) {
        // With 500 of 2,000 done this gives 25; the floor of 1 avoids dividing by a zero total.
        const auto percent = 100 * running_->done() / std::max<std::uint64_t>(1, running_->total());
        show_(tr("Estimating how hard this scenario is… %1 %").arg(percent), {});
        return;
    }
    timer_.stop();
    known_.keep(running_->text(), running_->won());
    tell(running_->won());
    // Freed last, because keep() and tell() above still read from it.
    running_.reset();
}

void ScenarioNote::tell(const Chance95& won)
{
    show_(QString::fromStdString(difficultyBrief(won)),
          QString::fromStdString(difficultyText(won, careers_)));
}

}  // namespace wt

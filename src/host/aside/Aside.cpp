/*
 * Runs two long simulations in short slices, so that the caller gets control back between them.
 * Each class holds at most one job, and its play call hands that job to playFor, which sizes
 * batches by the measured cost of earlier ones. The outlook's job stays after its last slice so
 * its figures can still be viewed, while the difficulty's job is turned into a line of text,
 * remembered by scenario text and dropped. With no job, both play calls report that nothing is
 * left.
 */
#include "host/aside/Aside.h"

#include <algorithm>
#include <chrono>

#include "sim/OutlookText.h"
#include "storage/JsonText.h"

namespace wt {
namespace {

constexpr const char* kEstimating = "Estimating how hard this scenario is\u2026";

// Plays `job` (an Outlook or a ScenarioDifficulty) for about `ms`
// milliseconds: as many at a time as the time left holds by what one took
// before (`per`, kept from slice to slice), one at first. True when nothing
// is left to play.
template <class Job>
bool playFor(Job& job, double ms, double& per)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    };
    for (;;) {
        const double from = elapsed();
        const double left = ms - from;
        // With 10 ms left and 0.5 ms apiece, the batch is 20. The lower bound keeps the count at
        // one when the time is already spent, and the upper one limits a batch when the measured
        // cost is tiny.
        const auto most =
            per > 0 ? static_cast<std::uint64_t>(std::clamp(left / per, 1.0, 100'000.0)) : 1;
        const std::uint64_t before = job.done();
        if (job.play(most)) return true;
        // A batch that finished nothing leaves the old estimate alone and avoids a division by
        // zero.
        if (const std::uint64_t played = job.done() - before; played > 0)
            per = (elapsed() - from) / static_cast<double>(played);
        if (elapsed() >= ms) return false;
    }
}

}  // namespace

OutlookAside::OutlookAside() = default;
OutlookAside::~OutlookAside() = default;

// ---- The outlook ------------------------------------------------------------------

void OutlookAside::outlookAsked(CareerCopy copy)
{
    outlook_.reset();
    copy_ = std::move(copy);
}

std::string OutlookAside::outlookChoices() const
{
    std::string names;
    for (OutlookStrategy s : kOutlookStrategies)
        names += (names.empty() ? "" : ",") + jsonString(outlookStrategyName(s));
    return "{\"strategies\":[" + names +
           "],\"continuations\":" + std::to_string(OutlookRequest::kDefaultContinuations) + "}";
}

bool OutlookAside::beginOutlook(int index, std::uint64_t seed, std::uint64_t continuations)
{
    // The old run goes even when the arguments are then refused, so after a false return there is
    // no run to play or view.
    outlook_.reset();
    if (!copy_ || index < 0 || index >= static_cast<int>(kOutlookStrategies.size())) return false;
    OutlookRequest request;
    // The request gets its own copy, leaving copy_ in place for further runs with other
    // strategies.
    request.start = *copy_;
    request.strategy = kOutlookStrategies[static_cast<std::size_t>(index)];
    request.continuations =
        std::clamp<std::uint64_t>(continuations, 1, OutlookRequest::kMostContinuations);
    request.seed = seed;
    outlook_ = std::make_unique<Outlook>(std::move(request));
    return true;
}

bool OutlookAside::playOutlook(double ms)
{
    return !outlook_ || playFor(*outlook_, ms, perContinuation_);
}

void OutlookAside::cancelOutlook()
{
    // The run is cancelled but kept, so outlookView still shows the figures it reached.
    if (outlook_) outlook_->cancel();
}

std::uint64_t OutlookAside::outlookDone() const { return outlook_ ? outlook_->done() : 0; }

std::uint64_t OutlookAside::outlookTotal() const { return outlook_ ? outlook_->total() : 0; }

std::string OutlookAside::outlookView(int width, int height) const
{
    if (!outlook_) return "null";
    return outlookPageJson(outlook_->figures(), std::clamp(width, 200, 2000),
                           std::clamp(height, 150, 1500));
}

void OutlookAside::endOutlook()
{
    outlook_.reset();
    copy_.reset();
}

// ---- A scenario's difficulty ------------------------------------------------------

DifficultyAside::DifficultyAside() = default;
DifficultyAside::~DifficultyAside() = default;

bool DifficultyAside::scenarioLoaded(const std::string& text)
{
    // Careers left over from the scenario before are dropped first, so they cannot overwrite the
    // new line later.
    difficulty_.reset();
    if (const std::optional<Chance95> known = known_.find(text)) {
        line_ = difficultyText(*known, ScenarioDifficulty::kCareers);
        return false;
    }
    difficulty_ = std::make_unique<ScenarioDifficulty>(text);
    line_ = kEstimating;
    return true;
}

bool DifficultyAside::playDifficulty(double ms)
{
    if (!difficulty_) return true;
    if (!playFor(*difficulty_, ms, perCareer_)) return false;
    const Chance95 won = difficulty_->won();
    // The result is stored before the reset because the scenario's text is read from the job
    // itself. A slice that ends early leaves the line and the cache untouched.
    known_.keep(difficulty_->text(), won);
    line_ = difficultyText(won, difficulty_->total());
    difficulty_.reset();
    return true;
}

void DifficultyAside::forgetDifficulty()
{
    // known_ and perCareer_ are kept, so loading the same scenario again can still be answered at
    // once.
    difficulty_.reset();
    line_.clear();
}

}  // namespace wt

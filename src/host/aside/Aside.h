#pragma once
// What the page plays beside the career, on its one thread, a slice at a
// time between its frames so that it stays live: the outlook (Career,
// Outlook…) on a copy of the career, in the outlook's own module
// (OutlookAside, host/aside/Exports.cpp, built for speed), and how hard a
// scenario is once SCENARIO has loaded it, in the game's module
// (DifficultyAside, held by the web host). Neither touches the career: the
// outlook plays on the copy taken at the click, the difficulty on careers
// of its own, each with draws of its own.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/CareerCopy.h"
#include "sim/Difficulty.h"
#include "sim/Outlook.h"

namespace wt {

class OutlookAside {
public:
    OutlookAside();
    ~OutlookAside();
    OutlookAside(const OutlookAside&) = delete;
    OutlookAside& operator=(const OutlookAside&) = delete;

    // Career, Outlook… was clicked: the copy the page's dialog looks ahead
    // from, until it closes.
    void outlookAsked(CareerCopy copy);
    // The strategies to choose from and the continuations each run plays,
    // as JSON: {"strategies":["Careful",...],"continuations":10000}.
    std::string outlookChoices() const;
    // Starts a run (the one before it dropped) with strategy `index` of
    // kOutlookStrategies, from the copy, with a seed of its own. False
    // without a copy or for an index out of range.
    bool beginOutlook(int index, std::uint64_t seed,
                      std::uint64_t continuations = OutlookRequest::kDefaultContinuations);
    // Plays continuations for about `ms` milliseconds (one at least). True
    // when nothing is left to play: all played, or cancelled.
    bool playOutlook(double ms);
    void cancelOutlook();
    std::uint64_t outlookDone() const;
    std::uint64_t outlookTotal() const;
    // The run's figures so far as the page shows them (outlookPageJson),
    // the fan chart `width` by `height` pixels; "null" with no run.
    std::string outlookView(int width, int height) const;
    // The dialog closed: the copy and the run go.
    void endOutlook();

private:
    std::optional<CareerCopy> copy_;
    std::unique_ptr<Outlook> outlook_;
    // The milliseconds one continuation has taken here, to size the next
    // slice.
    double perContinuation_ = 0;
};

class DifficultyAside {
public:
    DifficultyAside();
    ~DifficultyAside();
    DifficultyAside(const DifficultyAside&) = delete;
    DifficultyAside& operator=(const DifficultyAside&) = delete;

    // SCENARIO loaded `text`: told at once when this page has told it
    // before, else its careers are played by playDifficulty. True when
    // careers are left to play.
    bool scenarioLoaded(const std::string& text);
    // Plays careers for about `ms` milliseconds. True when none is left.
    bool playDifficulty(double ms);
    // "Estimating how hard this scenario is…" while it is played, then what
    // came of it; empty before a scenario was loaded (or after forget).
    const std::string& difficultyLine() const { return line_; }
    // A new career: the line and any careers still to play go.
    void forgetDifficulty();

private:
    std::unique_ptr<ScenarioDifficulty> difficulty_;
    DifficultyCache known_;
    std::string line_;
    double perCareer_ = 0;  // the milliseconds one career has taken here
};

}  // namespace wt

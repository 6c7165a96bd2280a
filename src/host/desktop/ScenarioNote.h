#pragma once
// How hard the scenario just loaded is, told beside the main screen's menu
// bar. Estimated a slice at a time between the program's own events (2,000
// careful careers take a fraction of a second), so the career goes on while
// it runs; a file known by its content is told at once. The timer runs only
// while an estimate does: an idle program does nothing for it.
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "sim/Difficulty.h"

namespace wt {

class ScenarioNote : public QObject {
    Q_OBJECT
public:
    // `show` puts a note in its place, with the whole of it for a tooltip
    // (an empty note: none).
    using Show = std::function<void(const QString& note, const QString& whole)>;
    explicit ScenarioNote(Show show, std::uint64_t careers = ScenarioDifficulty::kCareers);
    ~ScenarioNote() override;

    // SCENARIO loaded a scenario file with this text.
    void loaded(const std::string& text);
    // The scenario is no longer played: the note goes, an estimate stops.
    void over();

private:
    void slice();
    void tell(const Chance95& won);

    Show show_;
    std::uint64_t careers_;
    std::unique_ptr<ScenarioDifficulty> running_;
    DifficultyCache known_;
    QTimer timer_;
    bool shown_ = false;
};

}  // namespace wt

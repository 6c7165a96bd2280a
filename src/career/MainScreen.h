#pragma once
// The main screen: the player sheet on the left under its headings, the ten
// commands on the right. The screen declares its commands; what NEXT MATCH,
// the player's actions and the files do lives in their own folders, and the
// composition root binds them here. Its timers come from the standing rules.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "career/Outcome.h"
#include "game/Screen.h"

namespace wt {

class PlayerSheet;

class MainScreen : public Screen {
public:
    explicit MainScreen(PlayerSheet& sheet);

    static const char* const kCaption;

    // The commands, by what the player sees on them.
    static constexpr Control kNextMatch{FormId::MainScreen, "Command3"};
    static constexpr Control kTraining{FormId::MainScreen, "Command1"};
    static constexpr Control kPhysio{FormId::MainScreen, "Command4"};
    static constexpr Control kBat{FormId::MainScreen, "Command2"};
    static constexpr Control kRecords{FormId::MainScreen, "Command8"};
    static constexpr Control kScenario{FormId::MainScreen, "Command9"};
    static constexpr Control kSave{FormId::MainScreen, "Command6"};
    static constexpr Control kOpen{FormId::MainScreen, "Command7"};
    static constexpr Control kRetire{FormId::MainScreen, "Command5"};
    static constexpr Control kInternet{FormId::MainScreen, "Command10"};
    // The player's name: a click renames him.
    static constexpr const char* kName = "namess";
    static constexpr const char* kSalary = "Text1";
    static constexpr const char* kHistory = "History";
    static constexpr Control kNameLabel{FormId::MainScreen, kName};
    static constexpr Control kSalaryBox{FormId::MainScreen, kSalary};
    static constexpr Control kHistoryList{FormId::MainScreen, kHistory};

    // The commands, top to bottom as the screen stacks them.
    static std::span<const CommandRow> commands();

    // The menu bar: Career and Help. What the items do lives with the
    // career card and the help texts; the composition root binds them.
    static constexpr Control kExportCard{FormId::MainScreen, "ExportCard"};
    static constexpr Control kStatistics{FormId::MainScreen, "Statistics"};
    // Looks ahead from a copy of the career: no step of it (Command::aside).
    static constexpr Control kOutlook{FormId::MainScreen, "Outlook"};
    static constexpr Control kHowToPlay{FormId::MainScreen, "HowToPlay"};
    static constexpr Control kAbout{FormId::MainScreen, "About"};
    static std::span<const MenuRow> menu();

    // A shown field under its heading.
    struct Row {
        const char* field;
        const char* heading;
        const char* tooltip;
        bool percent;  // shown with "%" behind the value
    };
    static const std::vector<Row>& rows();
    static constexpr const char* kHistoryHeading = "HISTORY";
    static constexpr const char* kHistoryHeadingTooltip = "Click To Bring Up Charts";
    static constexpr const char* kHistoryTooltip = "Your Players History!";
    static constexpr int kSalaryLength = 5;

    // A new career: every field at its default, then the draws of a new player.
    void setUp(Game& game) override;

    // What the career holds beside its sheet: the seed its draws started
    // from (so it can be played again), and whether the player was retired
    // by RETIRE and not brought back by BEGIN since.
    std::uint64_t seed = 0;
    bool retired = false;
    // How it ended for good, once it has.
    std::optional<EndOfCareer> end;
    // The figures of every played day, in order.
    std::vector<DayFigures> days;
    // What the player chose between the days.
    Choices choices;

private:
    PlayerSheet& sheet_;
};

// The new career drawn when the main screen is created.
void newCareer(Game& game);

}  // namespace wt

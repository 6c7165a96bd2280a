#pragma once
// The main screen: the player sheet on the left under its headings, the ten
// commands on the right, and the timers of the standing rules.
#include <vector>

#include "screens/Screen.h"

namespace wt {

class PlayerSheet;

class MainScreen : public Screen {
public:
    MainScreen(PlayerSheet& sheet);

    static const char* const kCaption;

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

    // The commands, top to bottom as the screen stacks them.
    static const std::vector<const char*>& commandOrder();

    void setUp(Game& game) override;

private:
    PlayerSheet& sheet_;
    Command commands_[10];
};

// The new career drawn when the main screen is created.
void newCareer(Game& game);

}  // namespace wt

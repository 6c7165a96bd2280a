#include "records/RecordsScreen.h"

#include "screens/Game.h"

namespace wt {
namespace {
const char* const kDefaultValues[9] = {"1", "8", "1", "2", "70", "180", "10", "1", "13"};
constexpr const char* kDefaultHolder = "Jem Harrowby";
}  // namespace

RecordsScreen::RecordsScreen(std::uint64_t* changes) : Screen(FormId::Form2, kCaption)
{
    for (std::size_t k = 0; k < 9; ++k) {
        names_[k] = std::make_unique<Field>(changes, kDefaultHolder);
        scores_[k] = std::make_unique<Field>(changes, kDefaultValues[k]);
        add({.name = "name" + std::to_string(k + 1), .kind = Kind::Label, .text = names_[k].get()});
        add({.name = "score" + std::to_string(k + 1), .kind = Kind::Label, .text = scores_[k].get()});
    }
    int index = 0;
    for (const TimerDef& t : timerTable()) {
        if (t.form == FormId::Form2) add({.name = t.name, .kind = Kind::Timer, .timer = index});
        ++index;
    }
}

void RecordsScreen::discard()
{
    for (std::size_t k = 0; k < 9; ++k) {
        *names_[k] = kDefaultHolder;
        *scores_[k] = kDefaultValues[k];
    }
}

void recordBookWrite(Game&) {}

}  // namespace wt

#pragma once
#include "screens/Screen.h"

namespace wt {

// The record book screen.
class RecordsScreen : public Screen {
public:
    explicit RecordsScreen(std::uint64_t* changes);
    static constexpr const char* kCaption = "Willowtide RECORDS";
};

// The record book's periodic write (Form2's Timer1).
void recordBookWrite(Game& game);

}  // namespace wt

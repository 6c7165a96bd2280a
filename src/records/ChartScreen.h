#pragma once
#include "screens/Screen.h"

namespace wt {

// The chart of the last ten scores.
class ChartScreen : public Screen {
public:
    explicit ChartScreen(std::uint64_t* changes);
    static constexpr const char* kCaption = "Willowtide --- Charts";
};

}  // namespace wt

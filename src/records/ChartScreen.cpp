#include "records/ChartScreen.h"

namespace wt {

ChartScreen::ChartScreen(std::uint64_t*) : Screen(FormId::Form4, kCaption) {}

}  // namespace wt

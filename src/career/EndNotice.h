#pragma once
// What the main screen says once a career is over: how it ended, after how
// many matches, and where the next one starts. Worded from the recorded
// end, never from the messages that told of it.
#include <string>

#include "career/Outcome.h"

namespace wt {

// Two lines: "The career ended in bankruptcy after 37 matches." and the
// pointer to NEW CAREER.
std::string endNotice(const EndOfCareer& end);

}  // namespace wt

#pragma once
// Text on its way into the JSON the game writes itself (the scripted
// player's event log, the kept career, the web page's view, the simulator's
// report): valid UTF-8, escaped byte for byte as nlohmann-json escapes it.
#include <string>
#include <string_view>

#include "game/Utf8.h"  // validUtf8

namespace wt {

// A JSON string literal of the text, quotes included (validUtf8 first),
// written byte for byte as nlohmann-json writes it: quote, backslash and the
// control characters escaped (\b \t \n \f \r, else \u00xx), everything
// else as it stands.
std::string jsonString(std::string_view text);
void appendJsonString(std::string& out, std::string_view text);

}  // namespace wt

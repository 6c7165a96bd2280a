#pragma once
// Text on its way into the JSON the game writes itself (the scripted
// player's event log, the kept career, the web page's view, the simulator's
// report): valid UTF-8, escaped byte for byte as nlohmann-json escapes it.
#include <string>
#include <string_view>

namespace wt {

// Whether every byte of the text is part of a well-formed UTF-8 sequence
// (no overlong forms, no surrogates, nothing past U+10FFFF).
bool wellFormedUtf8(std::string_view text);

// The text as valid UTF-8: well-formed sequences stand as they are, and
// every other byte (a stray continuation byte, an overlong form, a
// surrogate, a lead byte F5 to FF, a sequence cut short) becomes the
// character of the same number, U+0080 to U+00FF, as if the byte were
// Latin-1. A name from a file in another encoding thus still shows, and
// the byte it was can be told from the output.
std::string validUtf8(std::string_view text);

// A JSON string literal of the text, quotes included (validUtf8 first),
// written byte for byte as nlohmann-json writes it: quote, backslash and the
// control characters escaped (\b \t \n \f \r, else \u00xx), everything
// else as it stands.
std::string jsonString(std::string_view text);
void appendJsonString(std::string& out, std::string_view text);

}  // namespace wt

#pragma once
// The game's one reading of UTF-8: what a message box shows of a text from
// outside and what goes into the JSON the game writes both rest on it.
#include <cstddef>
#include <string>
#include <string_view>

namespace wt {

// The length of the well-formed UTF-8 sequence at text[at], or 0: no
// overlong forms, no surrogates, nothing past U+10FFFF, as the Unicode
// standard's table of well-formed sequences has it.
std::size_t utf8SequenceLength(std::string_view text, std::size_t at);

// Whether every byte of the text is part of a well-formed sequence.
bool wellFormedUtf8(std::string_view text);

// The text as valid UTF-8: well-formed sequences stand as they are, and
// every other byte (a stray continuation byte, an overlong form, a
// surrogate, a lead byte F5 to FF, a sequence cut short) becomes the
// character of the same number, U+0080 to U+00FF, as if the byte were
// Latin-1. A name from a file in another encoding thus still shows, and
// the byte it was can be told from the output.
std::string validUtf8(std::string_view text);

}  // namespace wt

#pragma once
// The item form shared by the player file, the scenario file and the record
// book: texts between double quotes, separated by single commas, one line
// ended by CR LF.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wt {

// Reads the first `count` items. An item ends at a comma or a line end
// (CR LF, LF or CR); one that begins with a double quote runs to the next
// double quote, keeps any comma inside and loses its quotes, and whatever
// stands between its closing quote and the next comma or line end is
// dropped; blanks before an item are skipped. Whatever follows the last
// item is not read. nullopt when the text ends before the last item.
std::optional<std::vector<std::string>> readItems(std::string_view text, std::size_t count);

// One line: every item quoted, nothing escaped, single commas, CR LF.
// A double quote cannot stand inside an item; the caller decides what to
// put in its place before writing.
std::string writeItems(const std::vector<std::string>& items);

}  // namespace wt

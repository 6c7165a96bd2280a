/*
 * Turns quoted items into a vector of strings and back. The reader moves one index forward through
 * the text, taking an item and then at most one delimiter per round, so two commas in a row give
 * an empty item between them. The writer escapes nothing, so an item holding a double quote would
 * be cut at that quote when read back.
 */
#include "storage/QuotedItems.h"

namespace wt {

std::optional<std::vector<std::string>> readItems(std::string_view text, std::size_t count)
{
    std::vector<std::string> items;
    std::size_t i = 0;
    const std::size_t n = text.size();
    auto atLineEnd = [&](std::size_t k) { return k < n && (text[k] == '\r' || text[k] == '\n'); };
    auto skipDelimiter = [&] {
        if (i >= n) return;
        if (text[i] == ',') {
            ++i;
        } else if (text[i] == '\r') {
            ++i;
            // CR LF counts as one delimiter; taken as two, the LF would add an empty item.
            if (i < n && text[i] == '\n') ++i;
        } else if (text[i] == '\n') {
            ++i;
        }
    };
    while (items.size() < count) {
        // Text ending in a comma fails when one more item is wanted: "a", with a count of 2 gives
        // nullopt.
        if (i >= n) return std::nullopt;
        while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
        std::string item;
        if (i < n && text[i] == '"') {
            std::size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) {
                item.assign(text.substr(i + 1));  // runs to the end of the text
                i = n;
            } else {
                item.assign(text.substr(i + 1, close - i - 1));
                i = close + 1;
                while (i < n && text[i] != ',' && !atLineEnd(i)) ++i;
            }
        } else {
            std::size_t start = i;
            while (i < n && text[i] != ',' && !atLineEnd(i)) ++i;
            item.assign(text.substr(start, i - start));
        }
        skipDelimiter();
        items.push_back(std::move(item));
    }
    return items;
}

std::string writeItems(const std::vector<std::string>& items)
{
    std::string line;
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k) line += ',';
        line += '"';
        line += items[k];
        line += '"';
    }
    line += "\r\n";
    return line;
}

}  // namespace wt

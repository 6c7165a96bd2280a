/*
 * Turns a career copy into one text and back. Each part is written as its byte length, a colon and
 * its bytes, so nothing inside needs escaping. Reading walks the parts with one moving offset and
 * gives nothing back unless all of them fit.
 */
#include "app/CareerCopy.h"

#include <charconv>
#include <vector>

#include "app/Replay.h"

namespace wt {
namespace {

void appendPart(std::string& out, std::string_view part)
{
    out += std::to_string(part.size());
    out += ':';
    out += part;
}

// The next part of `text` from `at`, which moves past it; nullopt when what
// is there is not a length, a colon and as many bytes.
std::optional<std::string_view> nextPart(std::string_view text, std::size_t& at)
{
    std::size_t size = 0;
    const char* begin = text.data() + at;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(begin, end, size);
    if (error != std::errc() || stop == begin || stop == end || *stop != ':') return std::nullopt;
    const std::size_t from = static_cast<std::size_t>(stop - text.data()) + 1;
    // The colon was found before the end, so this subtraction cannot wrap, while adding a huge
    // size to from could. For "3:abc" read from 0, from is 2, three bytes remain, and at becomes
    // 5.
    if (size > text.size() - from) return std::nullopt;
    at = from + size;
    return text.substr(from, size);
}

}  // namespace

std::string copyText(const CareerCopy& copy)
{
    std::string text;
    for (const RecordTexts* texts : {&copy.book.holders, &copy.book.values})
        for (const std::string& t : *texts) appendPart(text, t);
    appendPart(text, keptText(copy.career));
    return text;
}

std::optional<CareerCopy> readCopy(std::string_view text, std::string& why)
{
    CareerCopy copy;
    std::size_t at = 0;
    // No count is stored: a fresh Book's texts set how many parts are read, in copyText's order.
    for (RecordTexts* texts : {&copy.book.holders, &copy.book.values})
        for (std::string& t : *texts) {
            const auto part = nextPart(text, at);
            if (!part) {
                why = "it is not a copy of a career";
                return std::nullopt;
            }
            t = *part;
        }
    const auto kept = nextPart(text, at);
    if (!kept || at != text.size()) {
        why = "it is not a copy of a career";
        return std::nullopt;
    }
    std::optional<KeptCareer> career = readKeptCareer(*kept, why);
    if (!career) return std::nullopt;
    copy.career = std::move(*career);
    return copy;
}

}  // namespace wt

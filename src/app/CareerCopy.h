#pragma once
// A copy of the career as it stands, for looking ahead without touching it
// (Career, Outlook…): the whole career as the kept file would hold it, and
// the record book its milestones are measured against. Taken in the game's
// thread; any thread may read it afterwards.
#include <optional>
#include <string>
#include <string_view>

#include "keep/KeptCareer.h"
#include "records/RecordBook.h"

namespace wt {

struct CareerCopy {
    KeptCareer career;
    Book book;  // as its file holds it now; the new player's book when none can be read
};

// The copy as one text, for a game in another module (the page looks ahead
// in a module of its own): the book's holders and values and the kept
// career's file, each as its length in bytes, a colon and the bytes, so
// that any text goes across as it is.
std::string copyText(const CareerCopy& copy);
// The copy such a text holds; nullopt with the reason in `why` when it is
// not one (or its career is refused as a kept file would be).
std::optional<CareerCopy> readCopy(std::string_view text, std::string& why);

}  // namespace wt

#pragma once
// A copy of the career as it stands, for looking ahead without touching it
// (Career, Outlook…): the whole career as the kept file would hold it, and
// the record book its milestones are measured against. Taken in the game's
// thread; any thread may read it afterwards.
#include "keep/KeptCareer.h"
#include "records/RecordBook.h"

namespace wt {

struct CareerCopy {
    KeptCareer career;
    Book book;  // as its file holds it now; the new player's book when none can be read
};

}  // namespace wt

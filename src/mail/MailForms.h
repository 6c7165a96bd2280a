#pragma once
#include "screens/Screen.h"

namespace wt {

// The mailing-list form, opened by INTERNET on the main screen.
class MailingListForm : public Screen {
public:
    explicit MailingListForm(std::uint64_t* changes);
    static constexpr const char* kCaption = "Willowtide -- Mailing List";
};

// The record submission form, opened by INTERNET on the records screen.
class SubmitRecordsForm : public Screen {
public:
    explicit SubmitRecordsForm(std::uint64_t* changes);
    static constexpr const char* kCaption = "Willowtide --- Submit Records";
};

}  // namespace wt

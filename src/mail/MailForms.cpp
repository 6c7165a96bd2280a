#include "mail/MailForms.h"

namespace wt {

MailingListForm::MailingListForm(std::uint64_t*) : Screen(FormId::Form3, kCaption) {}

SubmitRecordsForm::SubmitRecordsForm(std::uint64_t*) : Screen(FormId::Form5, kCaption) {}

}  // namespace wt

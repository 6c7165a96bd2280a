/*
 * Translates between a screen's id and the game's own name for it through one table, indexed one
 * way and searched the other.
 */
#include "game/Forms.h"

namespace wt {
namespace {

struct FormName {
    FormId form;
    std::string_view name;
};

constexpr FormName kNames[] = {
    {FormId::StartPanel, "UserControl1"},
    {FormId::MainScreen, "Form1"},
    {FormId::RecordBook, "Form2"},
    {FormId::MailingList, "Form3"},
    {FormId::Chart, "Form4"},
    {FormId::RecordSubmission, "Form5"},
    {FormId::Statistics, "Statistics"},
};
// formName takes the enum's value as the row, so a misplaced or forgotten row has to fail the
// build.
static_assert(std::size(kNames) == kFormCount && inEnumOrder(kNames, &FormName::form),
              "every screen has its name, in FormId's order");

}  // namespace

std::string_view formName(FormId form) { return kNames[static_cast<std::size_t>(form)].name; }

std::optional<FormId> formByName(std::string_view name)
{
    for (const FormName& f : kNames)
        if (f.name == name) return f.form;
    return std::nullopt;
}

}  // namespace wt

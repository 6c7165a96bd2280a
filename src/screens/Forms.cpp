/*
 * Maps forms to their names and back; the reverse lookup compares formName of the entries in
 * kAllForms, so spelling and case must match exactly.
 */
#include "screens/Forms.h"

namespace wt {

std::string_view formName(FormId form)
{
    switch (form) {
    case FormId::UserControl1: return "UserControl1";
    case FormId::Form1: return "Form1";
    case FormId::Form2: return "Form2";
    case FormId::Form3: return "Form3";
    case FormId::Form4: return "Form4";
    case FormId::Form5: return "Form5";
    }
    return "Form1";
}

std::optional<FormId> formByName(std::string_view name)
{
    for (FormId f : kAllForms)
        if (formName(f) == name) return f;
    return std::nullopt;
}

}  // namespace wt

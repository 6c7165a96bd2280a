#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace wt {

// The start panel and the five screens, named as the game names them.
enum class FormId { UserControl1, Form1, Form2, Form3, Form4, Form5 };
inline constexpr std::array<FormId, 6> kAllForms = {FormId::UserControl1, FormId::Form1,
                                                    FormId::Form2,        FormId::Form3,
                                                    FormId::Form4,        FormId::Form5};

std::string_view formName(FormId form);
std::optional<FormId> formByName(std::string_view name);

// The program's own title, for boxes that carry no title of their own.
inline constexpr std::string_view kProgramTitle = "Willowtide";

}  // namespace wt

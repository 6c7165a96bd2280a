#pragma once
// The start panel and the screens, named in the code for what the player
// sees. The scripted player, the file of names and the host's
// notifications use the game's own names for them ("UserControl1", "Form1"
// ...; a screen the game has added since is named for what it shows,
// "Statistics"); formName() and formByName() are the one table between the
// two.
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace wt {

enum class FormId {
    StartPanel,
    MainScreen,
    RecordBook,
    MailingList,
    Chart,
    RecordSubmission,
    Statistics,
};
inline constexpr std::size_t kFormCount = 7;
inline constexpr std::array<FormId, kFormCount> kAllForms = {
    FormId::StartPanel, FormId::MainScreen,       FormId::RecordBook, FormId::MailingList,
    FormId::Chart,      FormId::RecordSubmission, FormId::Statistics};

// "UserControl1", "Form1" ... "Form5", "Statistics".
std::string_view formName(FormId form);
std::optional<FormId> formByName(std::string_view name);

// The program's own title, for boxes that carry no title of their own.
inline constexpr std::string_view kProgramTitle = "Willowtide";

}  // namespace wt

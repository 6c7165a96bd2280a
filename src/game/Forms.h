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

#include "sheet/EnumList.h"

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
inline constexpr std::array kAllForms = {
    FormId::StartPanel, FormId::MainScreen,       FormId::RecordBook, FormId::MailingList,
    FormId::Chart,      FormId::RecordSubmission, FormId::Statistics};
// The game keeps each screen in a table of this size, indexed by its id.
inline constexpr std::size_t kFormCount = kAllForms.size();
static_assert(inEnumOrder(kAllForms), "kAllForms lists every screen once, in FormId's order");

// "UserControl1", "Form1" ... "Form5", "Statistics".
std::string_view formName(FormId form);
std::optional<FormId> formByName(std::string_view name);

// The program's own title, for boxes that carry no title of their own.
inline constexpr std::string_view kProgramTitle = "Willowtide";

}  // namespace wt

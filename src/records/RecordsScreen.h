#pragma once
// The record book screen: nine records, each a holder label and a value
// label. The labels are the book; there is no other copy.
#include <array>
#include <memory>

#include "screens/Screen.h"
#include "sheet/Field.h"

namespace wt {

class RecordsScreen : public Screen {
public:
    explicit RecordsScreen(std::uint64_t* changes);
    static constexpr const char* kCaption = "Willowtide RECORDS";

    // Record k (1..9): holder `namek`, value `scorek`.
    Field& holder(int k) { return *names_[static_cast<std::size_t>(k - 1)]; }
    Field& value(int k) { return *scores_[static_cast<std::size_t>(k - 1)]; }

    void discard() override;

private:
    std::array<std::unique_ptr<Field>, 9> names_;
    std::array<std::unique_ptr<Field>, 9> scores_;
};

// The record book's periodic write (Form2's Timer1).
void recordBookWrite(Game& game);

}  // namespace wt

#pragma once
// The Help menu: how to play, and what this program is.
#include <cstdint>
#include <string>

namespace wt {

class Game;

// The rules a player needs: what each command does, what the figures and
// percentages mean, how a career ends.
extern const char* const kHowToPlay;
inline constexpr const char* kHowToPlayTitle = "How to play";
inline constexpr const char* kAboutTitle = "About Willowtide";

// The version, the licence and the seed of this career.
std::string aboutText(std::uint64_t careerSeed, bool careerExists);

void showHowToPlay(Game& game);
void showAbout(Game& game);

}  // namespace wt

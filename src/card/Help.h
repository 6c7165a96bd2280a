#pragma once
// The Help menu: how to play, and what this program is.
#include <cstdint>
#include <string>
#include <string_view>

namespace wt {

class Game;

// The rules a player needs: what each command does, what the figures and
// percentages mean, how a career ends.
extern const char* const kHowToPlay;
inline constexpr const char* kHowToPlayTitle = "How to play";
inline constexpr const char* kAboutTitle = "About Willowtide";

// The version, the licence and the seed of this career, with the way the
// program is given a seed (`seedWay`, N standing for the number).
std::string aboutText(std::uint64_t careerSeed, bool careerExists, std::string_view seedWay);

void showHowToPlay(Game& game);
void showAbout(Game& game, std::string_view seedWay);

}  // namespace wt

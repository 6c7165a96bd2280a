#pragma once
// A whole game, built as the program builds it, with a recording host.
#include <cstdint>

#include "app/App.h"
#include "support/RecordingHost.h"

namespace wt::test {

// A game with a recording host and a seeded chance source, built as the
// program builds it; `services` may bring a disk in memory or a fake mailer.
struct TestGame {
    RecordingHost host;
    App app;
    Game& game;
    explicit TestGame(std::uint64_t seed = 1, Services services = {})
        : app(host, services), game(app.game())
    {
        host.game = &game;
        game.chance().seed(seed);
    }
    explicit TestGame(Services services) : TestGame(1, services) {}
    // BEGIN, with the main screen left shown (the modal wait returns at once).
    void begin();
    PlayerSheet& sheet() { return game.sheet(); }
};

}  // namespace wt::test

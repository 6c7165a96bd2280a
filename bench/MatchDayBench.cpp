// One NEXT MATCH press through the game, with a host whose boxes return at
// once (answering No) and whose modal screens go again at once.
#include <benchmark/benchmark.h>

#include "app/App.h"
#include "career/MainScreen.h"
#include "game/Game.h"
#include "game/Host.h"

namespace {

class SilentHost : public wt::Host {
public:
    wt::Game* game = nullptr;
    void message(const std::string&, const std::string&, wt::Icon) override {}
    bool question(const std::string&, const std::string&, wt::Default) override { return false; }
    std::optional<std::string> input(const std::string&, const std::string&) override
    {
        return std::nullopt;
    }
    std::optional<std::string> chooseFile(wt::FileMode, const std::string&,
                                          const std::string&) override
    {
        return std::nullopt;
    }
    void beep() override {}
    void runModal(wt::FormId form) override
    {
        if (form == wt::FormId::Chart) game->click("Form4.Command4");  // EXIT
    }
};

void BM_MatchDay(benchmark::State& state)
{
    SilentHost host;
    wt::App app(host);
    wt::Game& game = app.game();
    host.game = &game;
    game.chance().seed(42);
    game.click("UserControl1.Command4");  // BEGIN
    wt::PlayerSheet& s = game.sheet();
    s.skill = "900";
    for (auto _ : state) {
        // Keep the career going: a press that ended it would measure nothing.
        s.fitness = "100";
        s.bat = "100";
        s.matches = "20";
        if (!game.shown(wt::FormId::MainScreen)) game.showModal(wt::FormId::MainScreen);
        game.setEnabled(wt::MainScreen::kNextMatch, true);
        game.click("Form1.Command3");
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["history_lines"] = static_cast<double>(s.history().size());
}
BENCHMARK(BM_MatchDay);

}  // namespace

BENCHMARK_MAIN();

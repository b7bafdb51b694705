// The real game in a window played by its autopilot, as `contrail --bot` plays it, for a returning
// player (the terms accepted, the splash over), with the jet's fever coming round as often as a
// player gathering every star would have it: each play's first fever starts kFirstFever seconds into
// the play and the next kFeverEvery seconds after the last one began, so a measured minute holds the
// fever's trail, its night sky and its missile stream beside plain flying, the autopilot's plays,
// game overs and ads. At the end it prints the window loop's frame figures as the game's --stats
// does: one JSON object on stdout. window_bench.sh runs it under Xvfb, reads the process's CPU time
// and peak memory from /proc while it plays, and stops it with SIGTERM. "Fever started" goes to the
// log each time (stderr), so the bench can tell that the fever came.
// Not named bench_*: scripts/bench runs it through the script, not on its own.
// Flags: --seconds S (default: until stopped), --window WxH (default 720x1280), --seed N (default 1).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/Singleton.h"
#include "bot/Autopilot.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/QuitSignals.h"
#include "engine/platform/SdlVideo.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Loops.h"
#include "engine/tween/TweenRunner.h"
#include "flight/PlayerFighter.h"
#include "game/GameNormalMode.h"
#include "game/InGameManager.h"
#include "support/BenchGame.h"
#include "support/ReturningPlayer.h"

namespace contrail {
namespace {

constexpr float kFirstFever = 12.0f;  // play seconds before a play's first fever
constexpr float kFeverEvery = 20.0f;  // play seconds from one fever's start to the next

// Starts the jet's fever when a play has run long enough, as its fifth star would.
class FeverKeeper : public engine::Component {
public:
    void Update() override {
        if (!InGameManager::HasInstance()) return;
        InGameManager& game = InGameManager::Instance();
        auto* play = dynamic_cast<GameNormalMode*>(game.CurrentGameMode().get());
        if (!play || !play->IsStart()) {
            next_ = kFirstFever;
            return;
        }
        PlayerFighter* jet = game.Player();
        if (!jet || play->Time() < next_ || jet->fighterState() != PlayerFighter::PLAYER_STATE::IDLE) return;
        jet->StartFever();
        next_ = play->Time() + kFeverEvery;
    }

private:
    float next_ = kFirstFever;
};

// Ends the splash once the in-game scene runs, as its animation's end would.
class SplashEnder : public engine::Component {
public:
    void Update() override {
        if (done_ || !InGameManager::HasInstance() || !InGameManager::Instance().CompanyIconObject()) return;
        bench::EndSplash();
        done_ = true;
    }

private:
    bool done_ = false;
};

int Show(double seconds, int width, int height, std::uint32_t seed) {
    engine::QuitSignals stop;  // SIGTERM ends the run between two frames, and the figures are printed
    engine::SdlVideo video;
    if (!video.ok()) {
        std::fprintf(stderr, "play_window: no video: %s\n", video.error().c_str());
        return 1;
    }
    engine::EngineOptions options;
    options.assetsDir = CONTRAIL_ASSETS;
    options.deviceWidth = width;
    options.deviceHeight = height;
    options.seed = seed;
    engine::Engine engine(options);
    engine::TweenRunner tweens;
    engine.AddAfterFrameStage([&tweens] { tweens.Step(); });
    bot::Autopilot autopilot(bot::Autopilot::Habits{}, false);
    autopilot.Seed(seed);
    engine::Input::SetSource(&autopilot);  // the window hands it its own source to wrap
    bench::AcceptTerms();
    engine.scenes().ReadBuildList();
    engine.scenes().LoadScene(0);
    engine::GameObject* keeper = engine.world().CreateObject("Fever Keeper");
    engine.world().DontDestroyOnLoad(keeper);
    keeper->AddComponent<FeverKeeper>();
    keeper->AddComponent<SplashEnder>();

    engine::LoopOptions loop;
    loop.seconds = seconds;
    loop.windowWidth = width;
    loop.windowHeight = height;
    loop.frameDriven = true;
    loop.firstScene = 1;
    engine::LoopResult result = engine::RunWindowed(engine, loop);
    Singletons::ReleaseAll();  // while the engine its managers live in still exists
    engine::Input::SetSource(nullptr);
    if (!result.error.empty()) {
        std::fprintf(stderr, "play_window: %s\n", result.error.c_str());
        return 1;
    }
    std::printf("{\"frames\":%lld,%s}\n", static_cast<long long>(result.figures.frames), result.figures.JsonMembers().c_str());
    return 0;
}

int Run(int argc, char** argv) {
    double seconds = -1.0;
    int width = 720, height = 1280;
    unsigned seed = 1;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--window") && std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 2;
        else if (!std::strcmp(argv[i], "--seed") && std::sscanf(argv[++i], "%u", &seed) != 1) return 2;
    }
    if (width < 16 || height < 16) return 2;
    bench::BenchGame game;
    if (!game.ok()) return 2;
    engine::Log::SetQuiet(false);  // the bench reads "Fever started" from the log
    return Show(seconds, width, height, seed);
}

}  // namespace
}  // namespace contrail

int main(int argc, char** argv) { return contrail::Run(argc, argv); }

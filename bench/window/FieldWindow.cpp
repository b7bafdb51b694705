// The flight benchmark's play field in a window: the real in-game scene with 500 guided missiles
// homing on the jet (with their smoke, contacts, explosions, markers and score pop-ups) and 20 enemy
// fighters, topped up every frame as they explode, over the sky and clouds, shown through the game's
// own window loop for a while. At the end it prints the window loop's frame figures as the game's
// --stats does: one JSON object on stdout. window_bench.sh runs it under Xvfb and checks the figures.
// Not named bench_*: scripts/bench runs it through the script, not on its own.
// Flags: --seconds S (default 30), --window WxH (default 720x1280).


#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/Singleton.h"
#include "boot/Game.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlVideo.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/Loops.h"
#include "engine/tween/TweenRunner.h"
#include "support/BenchGame.h"
#include "support/FlightField.h"

namespace contrail {
namespace {

// Keeps the field full, once a frame, as the flight benchmark does.
class FieldKeeper : public engine::Component {
public:
    bench::FlightField* field = nullptr;
    void Update() override { field->TopUp(false); }
};

int Show(double seconds, int width, int height) {
    engine::SdlVideo video;
    if (!video.ok()) {
        std::fprintf(stderr, "field_window: no video: %s\n", video.error().c_str());
        return 1;
    }
    engine::EngineOptions options;
    options.assetsDir = CONTRAIL_ASSETS;
    options.deviceWidth = width;
    options.deviceHeight = height;
    engine::Engine engine(options);
    engine::TweenRunner tweens;
    engine.AddAfterFrameStage([&tweens] { tweens.Step(); });
    bench::FlightField field;
    field.Start(engine);
    engine.world().CreateObject("Field Keeper")->AddComponent<FieldKeeper>()->field = &field;

    engine::LoopOptions loop;
    loop.seconds = seconds;
    loop.windowWidth = width;
    loop.windowHeight = height;
    engine::LoopResult result = engine::RunWindowed(engine, loop);
    Singletons::ReleaseAll();  // while the engine its managers live in still exists
    if (!result.error.empty()) {
        std::fprintf(stderr, "field_window: %s\n", result.error.c_str());
        return 1;
    }
    std::printf("{\"frames\":%lld,%s}\n", static_cast<long long>(result.figures.frames), result.figures.JsonMembers().c_str());
    return 0;
}

int Run(int argc, char** argv) {
    double seconds = 30.0;
    int width = 720, height = 1280;
    for (int i = 1; i + 1 < argc; ++i) {
        if (!std::strcmp(argv[i], "--seconds")) seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--window") && std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) return 2;
    }
    if (!(seconds > 0.0) || width < 16 || height < 16) return 2;
    bench::BenchGame game;
    if (!game.ok()) return 2;
    return Show(seconds, width, height);
}

}  // namespace
}  // namespace contrail

int main(int argc, char** argv) { return contrail::Run(argc, argv); }

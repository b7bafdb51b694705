// Templates, scenes and the build list, and language tables, fed through the resource store as the
// game loads them; nested templates and the English fallback come from the shipped assets.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FuzzScratch.h"
#include "LoaderTargets.h"
#include "Targets.h"
#include "boot/Game.h"
#include "app/Singleton.h"
#include "engine/core/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/AssetError.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Template.h"
#include "engine/widgets/Localization.h"

namespace contrail::fuzz {

void SetUpComponents() {
    SetUpFiles();
    RegisterAllComponents();
}

namespace {
// A small screen: what is built is drawn too, and a small picture fills quickly.
engine::EngineOptions SmallScreen() {
    engine::EngineOptions options;
    options.assetsDir = FuzzScratch::Get().assets().string();
    options.deviceWidth = 144;
    options.deviceHeight = 256;
    return options;
}

// Runs a few frames and draws the last one in memory as a headless screenshot does.
void RunAndDraw(engine::Engine& engine) {
    static std::unique_ptr<engine::Graphics> graphics = engine::CreateSdlGraphics(1.0f);
    for (int frame = 0; frame < 3; ++frame) engine.RunFrame(1.0 / 60.0);
    engine::Renderer renderer;
    renderer.Build(engine.world(), *graphics, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height()));
    engine::SoftwareRenderBackend picture(engine::Screen::width(), engine::Screen::height());
    picture.Clear(renderer.clearColor());
    picture.Draw(renderer.drawList(), graphics->atlas());
}

// Builds a checked template in a headless engine of its own, runs and draws it: a template that
// passes its check is built without another one, so what the check lets through must not crash
// what it builds. Errors inside a frame are the engine's to report, as in a run.
void BuildAndRun(const engine::Template& t) {
    {
        engine::Engine engine(SmallScreen());
        engine::GameObject* object = t.Instantiate();
        RunAndDraw(engine);
        engine.world().Destroy(object);
        engine.RunFrame(1.0 / 60.0);
        Singletons::ReleaseAll();
    }
}
}  // namespace

// A template read and checked as Resources::LoadTemplate does at its first use, then built.
void RunTemplate(std::string_view bytes) {
    FuzzScratch::Write(FuzzScratch::Get().assets() / "Fuzz/Template.json", bytes);
    engine::Resources::ClearCache();
    std::shared_ptr<const engine::Template> t;
    try {
        t = engine::Resources::LoadTemplate("Fuzz/Template");
        (void)t->rootName();
    } catch (const engine::AssetError& e) {
        Refused(e);
        return;
    }
    BuildAndRun(*t);
}

// The bytes as the build list, then as the first scene of a build list that names it: loaded as
// start-up loads scene 0 (read, checked, built, woken) and run for a few frames.
void RunScene(std::string_view bytes) {
    FuzzScratch& scratch = FuzzScratch::Get();
    const std::filesystem::path buildList = scratch.assets() / "Scenes/BuildList.json";
    FuzzScratch::Write(buildList, bytes);
    try {
        std::string file;
        std::vector<std::string> paths = engine::SceneLoader::ReadBuildListFile(file);
    } catch (const engine::AssetError& e) {
        Refused(e);
    }
    FuzzScratch::Write(buildList, R"({"scenes": ["Scenes/Fuzz"]})");
    FuzzScratch::Write(scratch.assets() / "Scenes/Fuzz.json", bytes);
    {
        engine::Engine engine(SmallScreen());
        try {
            engine.scenes().ReadBuildList();
            engine.scenes().LoadScene(0);
            RunAndDraw(engine);
        } catch (const engine::AssetError& e) {
            Refused(e);
        }
        Singletons::ReleaseAll();
    }
}

// A language table shown as the player's language, its texts looked up, and its keys listed as the
// data check lists them.
void RunLocalization(std::string_view bytes) {
    FuzzScratch::Write(FuzzScratch::Get().assets() / "Localization/Fuzz.json", bytes);
    engine::Localization::Reset();
    try {
        engine::Localization::SetLanguage("Fuzz");
        if (engine::Localization::language() != "Fuzz") Broken("a language with a table is not shown");
        std::optional<std::vector<std::string>> keys = engine::Localization::TableKeys("Fuzz");
        if (!keys) Broken("a loaded table has no keys to list");
        for (const std::string& key : *keys)
            if (!engine::Localization::Has(key)) Broken("a key of the table has no text: " + key);
        (void)engine::Localization::Get("Start");
    } catch (const engine::AssetError& e) {
        Refused(e);
    }
    engine::Localization::Reset();
}

}  // namespace contrail::fuzz

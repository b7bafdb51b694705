#pragma once
// The in-game scene as the game runs it, headless: every component type and manager registered the
// way start-up does, a fresh data folder, the silent audio back end, the loading scene stepped into
// the in-game scene. Helpers start a play and place things in world units around the play camera.

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseObjectPool.h"
#include "app/ObjectManager.h"
#include "app/Singleton.h"
#include "boot/Game.h"
#include "data/DataManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Angle.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlScreenshot.h"
#include "engine/render/SoftwareRenderBackend.h"
#include "engine/storage/DataPath.h"
#include "engine/storage/Settings.h"
#include "engine/tween/TweenRunner.h"
#include "flight/CameraController.h"
#include "flight/EnemyFighter.h"
#include "flight/EnemyMissile.h"
#include "flight/PlayerFighter.h"
#include "game/CompanyIcon.h"
#include "game/GameNormalMode.h"
#include "game/InGameManager.h"
#include "items/Item.h"
#include "support/EngineFixture.h"
#include "ui/FormManager.h"

namespace contrail::test {

// A carried item that only records what happens to it.
class RecordingItem : public Item {
public:
    static inline std::vector<std::string>* calls = nullptr;
    void ActiveItem() override { Note("ActiveItem"); }
    void Update() override {}
    void Release() override { Note("Release"); }
    void PlusItem() override { Note("PlusItem"); }

private:
    static void Note(const char* what) {
        if (calls) calls->push_back(what);
    }
};

class PlayFieldFixture : public EngineFixture {
protected:
    std::string AssetsDir() const override { return CONTRAIL_ASSETS; }

    void SetUp() override {
        EngineFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "contrail-flight-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        std::string error;
        ASSERT_TRUE(engine::DataPath::Init(dataDir.string(), error)) << error;
        std::vector<engine::SettingsProblem> problems;
        engine::Settings::LoadBase(std::filesystem::path(CONTRAIL_ASSETS) / "Settings.json", problems);
        engine::Settings::Set("desktop.controlsHintShown", ControlsHintSeen());
        if (TermsAccepted()) {  // a returning player: the splash, not the terms window, opens the scene
            SaveData save = DataManager::Instance().CurrentData();
            save.isAgreement = true;
            ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
        }
        RegisterAllComponents();
        InstallManagersAndServices();
        ItemFactory::Register<RecordingItem>("Shield");
        ItemFactory::Register<RecordingItem>("SpeedUp");
        RecordingItem::calls = &itemCalls;
        engine::AudioSystem::Init(true);
        engine().AddAfterFrameStage([this] { tweens.Step(); });
        engine().AddAfterFrameStage([] { engine::AudioSystem::Update(); });
        // The save file is written in the background; tests read it after each frame as it will be.
        engine().AddAfterFrameStage([] {
            if (DataManager::HasInstance()) DataManager::Instance().Flush();
        });
        BeforeScene();
        engine().scenes().ReadBuildList();
        engine().scenes().LoadScene(0);
        Step(4);  // through the loading scene into the in-game scene
        ASSERT_TRUE(InGameManager::HasInstance());
        if (!KeepsSplash()) EndSplash();
    }

    void TearDown() override {
        RecordingItem::calls = nullptr;
        Singletons::ReleaseAll();
        engine::AudioSystem::Shutdown();
        engine::Settings::Clear();
        EngineFixture::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // The save record says the terms were accepted before the scene starts (false: a first start).
    virtual bool TermsAccepted() const { return true; }
    // The first start's controls hint was shown in an earlier run (as it was to a returning player).
    virtual bool ControlsHintSeen() const { return TermsAccepted(); }
    // Runs just before the loading scene loads (the device's language, say).
    virtual void BeforeScene() {}
    // The company splash stays to end by itself (false: it is ended at once, as its animation's end does).
    virtual bool KeepsSplash() const { return false; }
    void EndSplash() {
        if (engine::GameObject* splash = Game().CompanyIconObject())
            if (auto* icon = splash->GetComponentInChildren<CompanyIcon>(true)) icon->DestroyObject();
    }

    InGameManager& Game() { return InGameManager::Instance(); }
    PlayerFighter& Jet() { return *Game().Player(); }
    CameraController& CameraControl() { return *Game().MainCamera()->gameObject().GetComponent<CameraController>(); }
    ObjectPool& Pool(const char* name) { return ObjectManager::Instance().GetPoolValue(name); }
    template <typename T>
    const std::vector<T*>& Active(const char* name) {
        return ObjectManager::Instance().GetPool<BaseObjectPool<T>>(name).activeObjects();
    }

    // Writes the frame as a player sees it into a PNG, for people to look at.
    void WritePicture(const std::filesystem::path& file) {
        std::unique_ptr<engine::Graphics> graphics = engine::CreateSdlGraphics(1.0f);
        std::string error;
        ASSERT_TRUE(engine::WriteScreenshot(world(), *graphics, engine::Screen::width(), engine::Screen::height(), file.string(), error))
            << error;
    }

    // The frame as drawn, pixels 0xAARRGGBB, rows from the top.
    std::vector<std::uint32_t> RenderPixels() {
        std::unique_ptr<engine::Graphics> graphics = engine::CreateSdlGraphics(1.0f);
        engine::Renderer renderer;
        const int w = engine::Screen::width(), h = engine::Screen::height();
        renderer.Build(world(), *graphics, static_cast<float>(w), static_cast<float>(h));
        engine::SoftwareRenderBackend backend(w, h);
        backend.Clear(renderer.clearColor());
        backend.Draw(renderer.drawList(), graphics->atlas());
        return {backend.pixels(), backend.pixels() + static_cast<std::ptrdiff_t>(w) * h};
    }

    // Presses and releases the pointer over an object of the UI, as a finger would.
    void Tap(engine::GameObject* target) {
        ASSERT_NE(target, nullptr);
        engine::Vector3 at = FormManager::Instance().CurrentCamera()->WorldToScreenPoint(target->transform().position());
        input_.Press({at.x, at.y});
        Step();
        input_.Release();
        Step();
    }

    // A new play whose camera already tracks the jet.
    void StartPlay() {
        Game().ChangeGameMode(std::make_shared<GameNormalMode>());
        Step(2);
    }
    // Steps until the play's opening banner has closed, so the play clock runs (at most 10 s).
    void StepThroughIntro() {
        Form* intro = FormManager::Instance().GetWindow<Form>("UIForm.IntroLogo");
        for (int frame = 0; intro && intro->IsOpen() && frame < 600; ++frame) Step();
    }
    // One frame holding exactly one physics step.
    void PhysicsStep(int steps = 1) { Step(steps, engine::Time::fixedDeltaTime()); }

    // A missile from the enemy-fighter path: placed 0.08 ahead of pos along dir.
    EnemyMissile& Missile(MISSILE_KIND kind, TrackingStatus tracking, engine::Vector2 pos, engine::Vector2 dir,
                          float lifeTime = 20.0f) {
        MissileData data(MissileStatus(kind, lifeTime, MissileStatus::STRAIGHT_DIRECTION::NONE, "Test"), tracking);
        Game().FireMissile(data, dir, pos - dir * 0.08f);
        return *Active<EnemyMissile>("MissilePool").back();
    }

    static float Heading(engine::Vector2 v) { return engine::NormalizeDegrees(std::atan2(v.y, v.x) * engine::kRad2Deg); }

    std::filesystem::path dataDir;
    std::vector<std::string> itemCalls;
    engine::TweenRunner tweens;  // the forms' and the splash's motions, as the game runs them
};

}  // namespace contrail::test

#pragma once
// The application object: a component of the loading scene that survives every scene change. It fits
// the resolution, builds the scene manager and forwards the engine's per-frame, per-step and late calls
// to it, and passes pause and focus changes on to the play and the reward-points client.

#include <string>

#include "app/PauseFocusClient.h"
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace contrail {

class SceneManager;

class MainManager : public engine::Component {
public:
    static MainManager* Instance();
    static void SetInstance(MainManager* instance);
    // How the application object finds the reward-points client (null: none).
    static void SetPauseFocusClientLocator(PauseFocusClientLocator locator);
    // What the game-services connection does; set at start-up by the services.
    static void SetConnectPlayGameAction(std::function<void()> connect);

    // The application's version from the settings; an application object whose scene entry names no
    // version takes this one.
    static void SetConfiguredVersion(std::string version);

    // The 720-wide resolution for a screen of w × h pixels: height 720 × (h ÷ w) in single precision,
    // truncated toward zero.
    static int FittedHeight(int screenWidth, int screenHeight);

    void ScreenSetting();
    void ManagerAwake();
    // Requests the game-services connection once per run.
    void ConnectPlayGame();
    void QuitGame();

    void Read(engine::FieldReader& fields) override;
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

    engine::Vector2 basicRatio{720.0f, 1280.0f};  // reference resolution; only x enters the fitting
    std::string nowVersion;                       // the application's version; the save data compares with it
    bool isConnectPlayGame = false;               // the game-services connection was requested this run
    SceneManager* sceneManager = nullptr;
    // Raised when the app goes to the background; the normal play mode subscribes while a play runs.
    engine::Event<> onAppPauseEvent;

private:
    PauseFocusClient* Client() const;
};

}  // namespace contrail

/*
 * Keeps the first application object as the single instance, sets up screen, frame rate and
 * language, and drives the scene manager from the engine's callbacks. The values given to the
 * static setters live in function-local statics, so they can be set before an instance exists. The
 * update calls do nothing until Awake has filled sceneManager.
 */
#include "app/MainManager.h"

#include "app/SceneManager.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/widgets/Localization.h"

namespace contrail {

namespace {
MainManager* gInstance = nullptr;
PauseFocusClientLocator& Locator() {
    static PauseFocusClientLocator locator;
    return locator;
}
std::string& ConfiguredVersion() {
    static std::string version;
    return version;
}
std::function<void()>& ConnectAction() {
    static std::function<void()> connect;
    return connect;
}
}  // namespace

MainManager* MainManager::Instance() { return gInstance; }
void MainManager::SetInstance(MainManager* instance) { gInstance = instance; }
void MainManager::SetPauseFocusClientLocator(PauseFocusClientLocator locator) { Locator() = std::move(locator); }
void MainManager::SetConfiguredVersion(std::string version) { ConfiguredVersion() = std::move(version); }
void MainManager::SetConnectPlayGameAction(std::function<void()> connect) { ConnectAction() = std::move(connect); }

// Needs a non-zero width, since it divides by it. For 1024 × 1366 the ratio is 1.333984375, the
// height 960.46875, and the result 960.
int MainManager::FittedHeight(int screenWidth, int screenHeight) {
    float ratio = static_cast<float>(screenHeight) / static_cast<float>(screenWidth);
    float height = 720.0f * ratio;
    return static_cast<int>(height);
}

void MainManager::Read(engine::FieldReader& fields) { fields.Read("nowVersion", nowVersion); }

void MainManager::Awake() {
    if (gInstance) {
        // A second application object: it goes at once, the first keeps running unchanged.
        gameObject().world().Destroy(&gameObject());
        // Leaving here keeps the duplicate's sceneManager null, so its update calls do not drive
        // the scene manager a second time.
        return;
    }
    gInstance = this;
    if (nowVersion.empty()) nowVersion = ConfiguredVersion();
    gameObject().world().DontDestroyOnLoad(&gameObject());
    ScreenSetting();
    ManagerAwake();
    engine::Application::SetTargetFrameRate(60);
    engine::Screen::SetNeverSleep(true);
    engine::Localization::SetLanguage(engine::Application::systemLanguage());
}

void MainManager::ScreenSetting() {
    int w = engine::Screen::deviceWidth();
    int h = engine::Screen::deviceHeight();
    engine::Screen::SetResolution(static_cast<int>(basicRatio.x), FittedHeight(w, h), true);
}

void MainManager::ManagerAwake() { sceneManager = &SceneManager::Instance(); }

void MainManager::ConnectPlayGame() {
    if (isConnectPlayGame) return;
    if (ConnectAction()) ConnectAction()();
    // Counts as requested even when no action is set, so SetConnectPlayGameAction has to come
    // before the first call.
    isConnectPlayGame = true;
}

void MainManager::QuitGame() { engine::Application::Quit(); }

void MainManager::Update() {
    if (sceneManager) sceneManager->Update();
}
void MainManager::FixedUpdate() {
    if (sceneManager) sceneManager->FixedUpdate();
}
void MainManager::LateUpdate() {
    if (sceneManager) sceneManager->LateUpdate();
}

void MainManager::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the first object.
    if (gInstance == this) gInstance = nullptr;
}

// Asked anew on each event; null means either that no locator is set or that it found no client.
PauseFocusClient* MainManager::Client() const { return Locator() ? Locator()() : nullptr; }

void MainManager::OnApplicationPause(bool paused) {
    if (!paused) return;  // coming back from the background calls nothing here
    if (!onAppPauseEvent.Empty()) onAppPauseEvent.Invoke();
    if (PauseFocusClient* client = Client()) client->RBPause();
}

void MainManager::OnApplicationFocus(bool focused) {
    engine::Log::Debug("focus : " + engine::BoolText(focused));
    if (PauseFocusClient* client = Client()) {
        // Losing focus sends RBPause just as OnApplicationPause does, so a client must accept it
        // twice in a row when both callbacks arrive.
        if (focused) client->RBFocus();
        else client->RBPause();
    }
}

}  // namespace contrail

/*
 * Builds the in-game scene, drives it frame by frame and switches its modes. Start works in
 * dependency order: the roots come first, then the templates hung under them, the jet, the pools
 * and the sounds, and the start mode is entered once these exist. From then on each Update runs
 * the carried items, the current mode, the sky tint and the clouds. The current mode ends through
 * its Release, both on a change of mode and when the scene is destroyed.
 */
#include "game/InGameManager.h"

#include <algorithm>

#include "ads/AdsFront.h"
#include "app/MainManager.h"
#include "app/ObjectManager.h"
#include "data/DataManager.h"
#include "data/JsonDataParser.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/AssetError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIPanel.h"
#include "engine/widgets/UIRoot.h"
#include "flight/CameraController.h"
#include "flight/PlayerFighter.h"
#include "game/CompanyIcon.h"
#include "game/EndMode.h"
#include "game/InGameSetup.h"
#include "game/Pattern.h"
#include "game/StartMode.h"
#include "services/SoundManager.h"
#include "ui/AgreementWindow.h"
#include "ui/FormManager.h"

namespace contrail {

InGameManager::InGameManager() : playerDataDictionary(JsonDataParser::ReadPlayerData("Data/PlayerData")) {
    Pattern::PatternDatas();  // a broken wave table stops the scene here, before any play
    JsonDataParser::ReadShopData("Data/ShopData");  // and so does a broken shop catalog, before the shop opens
    // Done last: if a read above throws, the destructor does not run, and nothing would take this
    // pointer to a member back.
    AdsFront::UseDeathCounter(&deathCount);  // the interstitials count their skipped requests here
}

InGameManager::~InGameManager() {
    AdsFront::ForgetDeathCounter(&deathCount);
    // Another play field may have become current since, and it must stay; after Destroy there is
    // nothing left to clear.
    if (PlayField::Current() == this) PlayField::SetCurrent(nullptr);
}

engine::GameObject* InGameManager::MainRootObject() const { return mainRoot ? &mainRoot->gameObject() : nullptr; }

void InGameManager::Start() {
    PlayField::SetCurrent(this);
    FindSceneRoots();
    LoadTemplates();
    ResetPlayer();
    // The handlers belong to the jet just made, so a jet made by a later ResetPlayer has none
    // until they are added to it.
    player->onFeverEvent.Add([this] { FeverSpawnMissile(); });
    player->onFeverEnd.Add([this] { FeverMissileDestroy(); });
    cameraController = mainRoot->gameObject().GetComponentInChildren<CameraController>(true);
    engine::Camera* uiCamera = FormManager::Instance().CurrentCamera();
    InGameSetup::FillPools(&mainRoot->gameObject(), uiCamera ? &uiCamera->gameObject() : nullptr);
    InGameSetup::RegisterSounds();
    float panelScale = mainPanel ? mainPanel->transform().localScale().y : 1.0f;
    // The second value is half the screen height scaled by the panel, plus a margin of 1.5: a
    // height of 1280 at scale 1/640 gives 1 + 1.5 = 2.5.
    spawner.SetSpawnSpaceRange({0.8f, static_cast<float>(engine::Screen::height()) * panelScale * 0.5f + 1.5f});
    ChangeGameMode<StartMode>();
    backgroundConductor.Start({kCloudTemplates[0], kCloudTemplates[1]});
    frontgroundConductor.Start({kCloudTemplates[2], kCloudTemplates[3]});
    InitAgreementWindow();
}

// With the terms accepted, the splash and the connection request come at once and isCIClose is
// left unset here. Otherwise both the request and the flag wait for the window's close event.
void InGameManager::InitAgreementWindow() {
    if (DataManager::Instance().CurrentRecord().isAgreement) {
        InitCompanyIcon();
        InitAfterAgreementWindow();
        return;
    }
    FormManager& forms = FormManager::Instance();
    forms.AddTemplateResource(AgreementWindow::kTemplate, AgreementWindow::kTemplateGroup);
    forms.OpenWindow(AgreementWindow::kKey);
    if (auto* window = forms.GetWindow<AgreementWindow>(AgreementWindow::kKey))
        window->CloseEvent.Add([this] {
            InitAfterAgreementWindow();
            isCIClose = true;
        });
}

void InGameManager::InitCompanyIcon() {
    engine::Camera* uiCamera = FormManager::Instance().CurrentCamera();
    engine::GameObject* splash = engine::Instantiate(CompanyIcon::kTemplate, uiCamera ? &uiCamera->gameObject() : nullptr);
    // Kept as a handle because the splash removes itself, and a plain pointer would then dangle.
    companyIcon = splash->handle();
}

void InGameManager::InitAfterAgreementWindow() {
    if (MainManager* main = MainManager::Instance()) main->ConnectPlayGame();
}

void InGameManager::FindSceneRoots() {
    engine::GameObject* root = engine::FindObject("Main Root");
    if (!root) throw engine::AssetError("Scenes/InGame", "Main Root", "the play root is missing");
    mainRoot = root->GetComponent<engine::UIRoot>();
    mainPanel = root->GetComponent<engine::UIPanel>();
    engine::Transform* cameraObject = root->transform().Find("MainCamera");
    mainCamera = cameraObject ? cameraObject->gameObject().GetComponent<engine::Camera>() : nullptr;
    // Past this check the three pointers are set for the rest of Start, which uses mainRoot
    // without testing it.
    if (!mainRoot || !mainPanel || !mainCamera)
        throw engine::AssetError("Scenes/InGame", "Main Root", "needs a UIRoot, a UIPanel and a child MainCamera with a Camera");
}

void InGameManager::LoadTemplates() {
    playerTemplate = engine::Resources::LoadTemplate(kPlayerTemplate);
    engine::GameObject* sky = engine::Instantiate(kBackgroundTemplate, &mainRoot->gameObject());
    engine::Transform* texture = sky->transform().Find("Texture");
    // Without a "Texture" child or its sprite this stays null, and Update then skips the tint.
    background = texture ? texture->gameObject().GetComponent<engine::SpriteWidget>() : nullptr;
    feverStream.SetBackground(background);
    InGameSetup::RegisterForms();
}

void InGameManager::ResetPlayer() {
    engine::GameObject* jet = playerTemplate->Instantiate(&mainRoot->gameObject());
    player = jet->GetComponent<PlayerFighter>();
    if (!player) throw engine::AssetError(playerTemplate->file(), "", "the jet has no PlayerFighter");
}

void InGameManager::Update() {
    ItemUpdate();
    // The copy keeps the mode alive until its Update returns, even when that Update changes the
    // mode and inGameMode drops it.
    if (std::shared_ptr<InGameMode> mode = inGameMode) mode->Update();
    if (!feverStream.IsFeverOn() && background) {
        // Moves a share of the remaining way to white each frame: about 1/6 at 60 frames a second.
        // From 0.1 s upwards the cap of 1 makes it white at once instead of overshooting.
        float k = std::min(1.0f, engine::Time::deltaTime() * 10.0f);
        background->SetColor(engine::Color::Lerp(background->color(), engine::Color::White(), k));
    }
    backgroundConductor.Update(false, false, 0.5f);
    frontgroundConductor.Update(true, true, 0.5f);
}

void InGameManager::FixedUpdate() {
    backgroundConductor.FixedUpdate();
    frontgroundConductor.FixedUpdate();
}

void InGameManager::LateUpdate() {
    backgroundConductor.LateUpdate();
    frontgroundConductor.LateUpdate();
}

void InGameManager::Destroy() {
    // The mode is released while this is still the instance, so that its release cannot make a new one.
    sceneEnding = true;
    ReleaseCurrentMode();
    inGameMode.reset();
    if (PlayField::Current() == this) PlayField::SetCurrent(nullptr);
    DestroyInstance();
}

void InGameManager::ReleaseCurrentMode() {
    if (std::shared_ptr<InGameMode> old = inGameMode) old->Release();
}

// During the old mode's Release, inGameMode still names the old one; during Initialize it already
// names the new one. A null newMode leaves the scene without a mode.
void InGameManager::ChangeGameMode(std::shared_ptr<InGameMode> newMode) {
    std::shared_ptr<InGameMode> old = inGameMode;  // alive until its release is over
    if (old) old->Release();
    inGameMode = newMode;
    if (newMode) newMode->Initialize();
}

void InGameManager::EndPlay() {
    ChangeGameMode<EndMode>();
}

void InGameManager::AddMissileScore(int amount) {
    currentScoreData = ScoreData::AddMissileScore(currentScoreData, amount);
}

void InGameManager::AddCoinScore(int amount) { currentScoreData = ScoreData::AddCoinScore(currentScoreData, amount); }

// Pooled objects go home before the lists of raw pointers to field items are emptied. Carried
// items are released before the jet is initialised, so the reset has the last word on its state.
void InGameManager::GameRelease() {
    if (ObjectManager::HasInstance()) ObjectManager::Instance().PushAll();
    if (SoundManager::HasInstance()) SoundManager::Instance().ClearActiveSound();
    spawner.CurrentItemList().clear();
    spawner.FeverItemList().clear();
    carriedItems.ReleaseAll();
    if (player) player->Initialize();
    if (cameraController) cameraController->SetCameraState(CameraController::CAMERA_STATE::MAIN_MENU);
}

bool InGameManager::IsInLinePanel(float ratio, engine::Vector3 localPosition) const {
    if (!mainPanel || !mainCamera) return false;
    engine::Vector2 view = mainPanel->GetViewSize();
    engine::Vector3 c = mainCamera->transform().localPosition();
    float x = localPosition.x, y = localPosition.y;
    // The ratio applies to the full view size on either side of the camera, so 0.5 is exactly the
    // view. With the camera at x 100, a width of 720 and ratio 0.5, x must lie between -260 and
    // 460; a point on the edge is outside.
    return c.x - view.x * ratio < x && x < c.x + view.x * ratio && c.y - view.y * ratio < y && y < c.y + view.y * ratio;
}

}  // namespace contrail

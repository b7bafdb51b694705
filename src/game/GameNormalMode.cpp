/*
 * Runs one play from the intro to its end. Initialize prepares the jet, the HUD, the two fixed
 * items and the camera switch; Update then waits for the camera to reach tracking before it hands
 * over the controls. The play clock, which stands still while the intro form is open, selects the
 * wave to release and is shown on the HUD. Release adds the clock to the shared score data, which
 * EndMode reads for the total, and takes down what the play opened.
 */
#include "game/GameNormalMode.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "app/MainManager.h"
#include "data/DataManager.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "flight/CameraController.h"
#include "flight/DragController.h"
#include "flight/PlayerFighter.h"
#include "game/InGameManager.h"
#include "game/PlayHud.h"
#include "game/RewardToast.h"
#include "services/RewardPoints.h"
#include "services/SoundManager.h"
#include "ui/FormManager.h"

namespace contrail {

// The wave lists are taken over from an earlier play where kept and refilled here, so phasePattern
// is ready before the first Update.
GameNormalMode::GameNormalMode() : phasePattern(Pattern::TakeKeptWaves()) {
    Pattern::FillRandomPattern(Pattern::PatternDatas(), phasePattern);
}

GameNormalMode::~GameNormalMode() {
    // Covers a mode destroyed without Release; after Release the handler is already 0 and this
    // does nothing.
    Unsubscribe();
    Pattern::KeepWaves(std::move(phasePattern));
}

void GameNormalMode::Initialize() {
    InGameManager& game = InGameManager::Instance();
    FormManager& forms = FormManager::Instance();
    game.Player()->StartGame(DataManager::Instance().CurrentRecord().playerID);
    // Opening the HUD once makes it; it is filled while hidden and comes up with the controls.
    forms.OpenWindow(ModeForms::kInGameMainUI);
    inGameMainUI = forms.GetWindow<PlayHud>(ModeForms::kInGameMainUI);
    forms.CloseWindow(ModeForms::kInGameMainUI);
    if (inGameMainUI) inGameMainUI->AddTutorialItem();
    // Needs inGameMainUI to be set already, because HandItemsToHud returns without it and the HUD
    // would get no items.
    ItemInit();
    if (CameraController* cameraController = game.GetCameraController())
        cameraController->SetCameraState(CameraController::CAMERA_STATE::INGAME_SWITCHING);
    game.SetCurrentScoreData(ScoreData());
    game.CreateRandomItem([this] { itemSpawnTime = 0.0f; });
    SoundManager::Instance().PlayBGMSound("Ingame", 1.0f, true);
    forms.OpenWindow(ModeForms::kIntroLogo);
    introLogo = forms.GetWindow<Form>(ModeForms::kIntroLogo);
    AdsManager::Instance().GetAdsBanner().HideBanner();
    // The handler captures this, so it has to be removed before the mode goes away; Unsubscribe
    // does that from both Release and the destructor.
    if (MainManager* main = MainManager::Instance()) pauseHandler = main->onAppPauseEvent.Add([this] { GamePause(); });
}

void GameNormalMode::ItemInit() {
    fixedItem[0] = ItemFactory::Create("Flare");
    fixedItem[1] = ItemFactory::Create("Emp");
    HandItemsToHud();
}

void GameNormalMode::HandItemsToHud() {
    if (!inGameMainUI) return;
    const std::array<Item*, 2> items = {fixedItem[0].get(), fixedItem[1].get()};
    inGameMainUI->SetItem(items);
}

void GameNormalMode::Update() {
    InGameManager& game = InGameManager::Instance();
    RewardPointsNotice();
    CameraController* cameraController = game.GetCameraController();
    if (!isStart && cameraController && cameraController->CameraState() == CameraController::CAMERA_STATE::INGAME_TRACKING)
        StartControls();
    // Read before the waves and items run, but it holds back only the clock: wave 0 can be
    // released while the intro is still open.
    const bool introRunning = introLogo && introLogo->IsOpen();
    PhaseManagement();
    SoundManager::Instance().SetMusicLift(game.IsFeverOn());  // the fever's frantic stretch lifts the music
    for (const std::unique_ptr<Item>& item : fixedItem)
        if (item && item->enabled) item->Update();
    SpawnFieldItems();
    if (introRunning) return;
    time += engine::Time::deltaTime();
    if (inGameMainUI) inGameMainUI->SetTimer(time);
}

// The figures are copied out before ClearState, and the state is cleared before the form opens, so
// one toast state gives one notice although this runs every frame.
void GameNormalMode::RewardPointsNotice() {
    RewardPointsClient& rewards = RewardPoints();
    if (!rewards.IsKorean() || rewards.GetRBState() != RewardPointsClient::STATE_TOAST) return;
    const int point = rewards.GetRealRbPoint();
    const int over = rewards.GetRBOver();
    rewards.ClearState();
    FormManager& forms = FormManager::Instance();
    forms.OpenWindow(ModeForms::kRbToastForm);
    if (auto* toast = forms.GetWindow<RewardToast>(ModeForms::kRbToastForm)) toast->StartRBTost(point, over);
}

// Runs once per play, guarded by isStart, which also tells Release that the drag and HUD forms are
// open.
void GameNormalMode::StartControls() {
    InGameManager& game = InGameManager::Instance();
    FormManager& forms = FormManager::Instance();
    forms.OpenWindow(ModeForms::kDragController);
    if (auto* drag = forms.GetWindow<DragController>(ModeForms::kDragController)) drag->SetPlayer(game.Player());
    forms.OpenWindow(ModeForms::kInGameMainUI);
    DataManager& data = DataManager::Instance();
    if (data.CurrentRecord().shield >= 1) {
        game.AddItem("Shield");
        // The stored shield is spent as soon as it is handed to the play: a record of 3 goes to 2
        // even if no hit follows.
        data.Update([](SaveData& save) { save.shield -= 1; });
    }
    if (inGameMainUI) inGameMainUI->SetTimer(0.0f);
    isStart = true;
}

// Each kind has its own wait, which advances only while its list is empty. The item and coin waits
// are set back by the callbacks passed along with the request, not here.
void GameNormalMode::SpawnFieldItems() {
    InGameManager& game = InGameManager::Instance();
    const float dt = engine::Time::deltaTime();
    if (game.CurrentItemList().empty()) {
        if (itemSpawnTime > kItemDelay) game.CreateRandomItem([this] { itemSpawnTime = 0.0f; });
        itemSpawnTime += dt;
    }
    if (game.CoinItemList().empty()) {
        if (coinSpawnTime > kItemDelay) game.CreateCoinItem([this] { coinSpawnTime = 0.0f; });
        coinSpawnTime += dt;
    }
    // A fever star has no callback: the wait runs while none is on the field and restarts with a new one.
    if (game.FeverItemList().empty()) {
        if (feverSpawnTime >= kFeverItemDelay) {
            game.CreateFeverItem();
            feverSpawnTime = 0.0f;
        } else {
            feverSpawnTime += dt;
        }
    }
}

// Wave k belongs to second k of the clock, less the seconds of the passes already repeated. With
// 100 waves and a kPassSeconds of 30, second 100 gives k = 100, which becomes 70; waves 70 to 99
// are released again, and second 130 starts the next pass at 70.
void GameNormalMode::PhaseManagement() {
    const int n = static_cast<int>(phasePattern.size());
    if (n == 0) return;
    int k = static_cast<int>(time) - kPassSeconds * phaseCount;
    if (k >= n) {
        // Past the end of the table: its last seconds are released again, as a new pass.
        ++phaseCount;
        k -= kPassSeconds;
        for (int i = std::max(0, n - kPassSeconds); i < n; ++i) phasePattern[static_cast<std::size_t>(i)].SetIsStarted(false);
    }
    // A table shorter than kPassSeconds gets a negative k after the step back, and nothing is
    // released until the clock catches up.
    if (k < 0 || k >= n) return;
    Pattern& wave = phasePattern[static_cast<std::size_t>(k)];
    // The same k comes up in every frame of its second; the started flag lets Init run only in the
    // first of them.
    if (wave.Exists() && !wave.IsStarted()) {
        wave.Init();
        wave.SetIsStarted(true);
    }
}

// Does nothing while a front ad is showing or the pause form is already open, so a repeated pause
// event does not pause twice.
void GameNormalMode::GamePause() {
    if (AdsManager::Instance().GetAdsFront().IsAdsShowing()) return;
    FormManager& forms = FormManager::Instance();
    if (Form* pause = forms.GetWindow<Form>(ModeForms::kPauseForm); pause && pause->IsOpen()) return;
    if (auto* hud = forms.GetWindow<PausableForm>(ModeForms::kInGameMainUI)) hud->OnPauseEvent();
}

void GameNormalMode::Release() {
    InGameManager& game = InGameManager::Instance();
    // Also run when the scene ends, after the form and sound managers may have gone.
    const bool scene = FormManager::HasInstance();
    if (isStart && scene) {
        FormManager::Instance().CloseWindow(ModeForms::kDragController);
        FormManager::Instance().CloseWindow(ModeForms::kInGameMainUI);
    }
    for (std::unique_ptr<Item>& item : fixedItem) item.reset();
    if (scene) HandItemsToHud();  // the HUD keeps no pointer to the dropped items
    // Has to happen before EndMode::Initialize, which computes the total and the coins from this
    // time.
    game.SetCurrentScoreData(ScoreData::AddTimeScore(game.CurrentScoreData(), time));
    game.CurrentItemList().clear();
    game.CoinItemList().clear();
    Pattern::KeepWaves(std::move(phasePattern));  // the next play refills the same lists
    phasePattern.clear();
    if (!game.IsSceneEnding()) AdsManager::Instance().GetAdsBanner().ShowBanner();
    if (scene) FormManager::Instance().CloseWindow(ModeForms::kIntroLogo);
    if (SoundManager::HasInstance()) SoundManager::Instance().StopBGMSound();
    Unsubscribe();
}

// A handler of 0 means not subscribed, which makes repeated calls harmless.
void GameNormalMode::Unsubscribe() {
    if (pauseHandler == 0) return;
    if (MainManager* main = MainManager::Instance()) main->onAppPauseEvent.Remove(pauseHandler);
    pauseHandler = 0;
}

}  // namespace contrail

#include "game/GameNormalMode.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "flight/CameraController.h"
#include "flight/DragController.h"
#include "flight/PlayerFighter.h"
#include "game/InGameManager.h"
#include "services/SoundManager.h"
#include "ui/FormManager.h"

namespace contrail {

GameNormalMode::GameNormalMode() : phasePattern(Pattern::CreateRandomPatternFromFile()) {}

void GameNormalMode::Initialize() {
    InGameManager& game = InGameManager::Instance();
    game.Player()->StartGame(DataManager::Instance().CurrentData().playerID);
    ItemInit();
    if (CameraController* cameraController = game.GetCameraController())
        cameraController->SetCameraState(CameraController::CAMERA_STATE::INGAME_SWITCHING);
    game.SetCurrentScoreData(ScoreData());
    game.CreateRandomItem([this] { itemSpawnTime = 0.0f; });
    SoundManager::Instance().PlayBGMSound("Ingame", 1.0f, true);
}

void GameNormalMode::ItemInit() {
    fixedItem[0] = ItemFactory::Create("Flare");
    fixedItem[1] = ItemFactory::Create("Emp");
}

void GameNormalMode::Update() {
    InGameManager& game = InGameManager::Instance();
    CameraController* cameraController = game.GetCameraController();
    if (!isStart && cameraController && cameraController->CameraState() == CameraController::CAMERA_STATE::INGAME_TRACKING)
        StartControls();
    PhaseManagement();
    for (const std::unique_ptr<Item>& item : fixedItem)
        if (item && item->enabled) item->Update();
    SpawnFieldItems();
    time += engine::Time::deltaTime();
}

void GameNormalMode::StartControls() {
    InGameManager& game = InGameManager::Instance();
    FormManager& forms = FormManager::Instance();
    forms.OpenWindow("UIForm.DragController");
    if (auto* drag = forms.GetWindow<DragController>("UIForm.DragController")) drag->SetPlayer(game.Player());
    SaveData save = DataManager::Instance().CurrentData();
    if (save.shield >= 1) {
        game.AddItem("Shield");
        save.shield -= 1;
        DataManager::Instance().WriteDataJson(save);
    }
    isStart = true;
}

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
    if (k < 0 || k >= n) return;
    Pattern& wave = phasePattern[static_cast<std::size_t>(k)];
    if (wave.Exists() && !wave.IsStarted()) {
        wave.Init();
        wave.SetIsStarted(true);
    }
}

void GameNormalMode::Release() {
    InGameManager& game = InGameManager::Instance();
    // Also run when the scene ends, after the sound manager may have gone.
    if (isStart && FormManager::HasInstance()) FormManager::Instance().CloseWindow("UIForm.DragController");
    for (std::unique_ptr<Item>& item : fixedItem) item.reset();
    game.SetCurrentScoreData(ScoreData::AddTimeScore(game.CurrentScoreData(), time));
    game.CurrentItemList().clear();
    game.CoinItemList().clear();
    phasePattern.clear();
    if (SoundManager::HasInstance()) SoundManager::Instance().StopBGMSound();
}

}  // namespace contrail

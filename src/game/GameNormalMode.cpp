#include "game/GameNormalMode.h"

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

void GameNormalMode::Initialize() {
    InGameManager& game = InGameManager::Instance();
    game.Player()->StartGame(DataManager::Instance().CurrentData().playerID);
    if (CameraController* cameraController = game.GetCameraController()) cameraController->SetCameraState(CameraController::CAMERA_STATE::INGAME_SWITCHING);
    game.SetCurrentScoreData(ScoreData());
    SoundManager::Instance().PlayBGMSound("Ingame", 1.0f, true);
}

void GameNormalMode::Update() {
    InGameManager& game = InGameManager::Instance();
    CameraController* cameraController = game.GetCameraController();
    if (!isStart && cameraController && cameraController->CameraState() == CameraController::CAMERA_STATE::INGAME_TRACKING) {
        FormManager& forms = FormManager::Instance();
        forms.OpenWindow("UIForm.DragController");
        if (auto* drag = forms.GetWindow<DragController>("UIForm.DragController")) drag->SetPlayer(game.Player());
        isStart = true;
    }
    time += engine::Time::deltaTime();
}

void GameNormalMode::Release() {
    InGameManager& game = InGameManager::Instance();
    // Also run when the scene ends, after the sound manager may have gone.
    if (isStart && FormManager::HasInstance()) FormManager::Instance().CloseWindow("UIForm.DragController");
    game.SetCurrentScoreData(ScoreData::AddTimeScore(game.CurrentScoreData(), time));
    game.CurrentItemList().clear();
    game.CoinItemList().clear();
    if (SoundManager::HasInstance()) SoundManager::Instance().StopBGMSound();
}

}  // namespace contrail

#pragma once
// The manager of the in-game scene. When the scene starts it finds the play root, panel and camera,
// loads the templates, makes the jet, fills the named pools, registers the sounds and the form
// templates, starts the two cloud layers and enters the start mode. During the scene it holds the
// current game mode, the carried items, the field items on the field, the running score, the fighter
// catalog and the fever missile stream, and drives the items, the mode, the sky tint and the clouds
// every frame. It is the play field the flight objects ask for the jet, the score and the view.

#include <memory>
#include <string>
#include <vector>

#include "app/BaseManager.h"
#include "app/Singleton.h"
#include "data/PlayerDataDictionary.h"
#include "engine/core/Vector.h"
#include "engine/scene/ObjectHandle.h"
#include "flight/BackgroundConductor.h"
#include "data/EnemyData.h"
#include "data/MissileData.h"
#include "flight/PlayField.h"
#include "game/FeverStream.h"
#include "game/InGameMode.h"
#include "game/ModeAllocator.h"
#include "game/ScoreData.h"
#include "game/Spawner.h"
#include "items/CarriedItems.h"

namespace engine {
class Camera;
class GameObject;
class SpriteWidget;
class Template;
class UIPanel;
class UIRoot;
}  // namespace engine

namespace contrail {

class CameraController;
class EnemyMissile;

class InGameManager : public BaseManager, public Singleton<InGameManager>, public PlayField {
public:
    // The templates of the jet, the sky and the two cloud layers behind and in front of the play.
    static constexpr const char* kPlayerTemplate = "Prefab/GameObject/Fighter/Fighter";
    static constexpr const char* kBackgroundTemplate = "Prefab/GameObject/Background/Background";
    static constexpr const char* kCloudTemplates[4] = {"Prefab/GameObject/Background/Cloud1", "Prefab/GameObject/Background/Cloud2",
                                                       "Prefab/GameObject/Background/Cloud3", "Prefab/GameObject/Background/Cloud4"};
    using STRAIGHT_DIRECTION = MissileStatus::STRAIGHT_DIRECTION;
    using Callback = Spawner::Callback;

    // Reads the fighter catalog "Data/PlayerData" and the wave table (throws DataError when either is
    // broken).
    InGameManager();
    ~InGameManager() override;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void Destroy() override;
    std::string ToString() const override { return "InGameManager"; }

    // Releases the current mode, makes newMode current and initialises it (when given).
    void ChangeGameMode(std::shared_ptr<InGameMode> newMode);
    // Makes a mode of that class in the modes' own blocks (no heap allocation) and changes to it.
    template <typename Mode>
    void ChangeGameMode() {
        ChangeGameMode(MakeMode<Mode>());
    }
    // Tears the play field down: pooled objects home, sounds forgotten, items released, jet reset,
    // camera back to the menu.
    void GameRelease();
    // Makes the jet from its template under the play root.
    void ResetPlayer();

    // The first screen over the menu: the company splash when the terms were accepted before, else the
    // terms window, whose close requests the game services and lets the menu start.
    void InitAgreementWindow();
    // Puts the company splash under the UI camera; it removes itself when its animation ends.
    void InitCompanyIcon();
    // Requests the game-services connection (once the terms are accepted).
    void InitAfterAgreementWindow();
    // The company splash while it is on screen, else null.
    engine::GameObject* CompanyIconObject() const { return companyIcon.Get(); }

    // Spawning (see Spawner).
    EnemyMissile* FireMissile(const MissileData& missileData) { return spawner.FireMissile(missileData); }
    void FireMissile(const MissileData& status, engine::Vector2 dirVector, engine::Vector2 pos) override {
        spawner.FireMissile(status, dirVector, pos);
    }
    void FireStraightMissile(STRAIGHT_DIRECTION directionState, const std::vector<MissileData>& missileDataList) {
        spawner.FireStraightMissile(directionState, missileDataList);
    }
    static engine::Vector2 GetVectorToDir(STRAIGHT_DIRECTION direction) { return Spawner::GetVectorToDir(direction); }
    void SpawnEnemy(const EnemyData& enemyData) { spawner.SpawnEnemy(enemyData); }

    // Field items (see Spawner): the action runs when the item is picked up.
    void CreateRandomItem(const Callback& action) { spawner.CreateRandomItem(action, maxItemCount); }
    void CreateCoinItem(const Callback& action) { spawner.CreateCoinItem(action); }
    void CreateFeverItem() { spawner.CreateFeverItem(); }
    void RemoveFieldItem(engine::GameObject& item) override { spawner.RemoveFieldItem(item); }

    // Carried items by class name (see CarriedItems).
    void AddItem(const std::string& itemName) override { carriedItems.AddItem(itemName); }
    void ReleaseItem(const std::string& itemName) override { carriedItems.ReleaseItem(itemName); }
    bool ContainsItem(const std::string& itemName) const override { return carriedItems.ContainsItem(itemName); }
    void ItemUpdate() { carriedItems.ItemUpdate(); }
    const CarriedItems& Items() const { return carriedItems; }

    // The fever missile stream (see FeverStream).
    void FeverSpawnMissile() { feverStream.FeverSpawnMissile(); }
    void FeverMissileDestroy() { feverStream.FeverMissileDestroy(); }

    bool IsInLinePanel(float ratio, engine::Vector3 localPosition) const override;

    // PlayField.
    PlayerFighter* Player() const override { return player; }
    engine::GameObject* MainRootObject() const override;
    engine::Camera* MainCamera() const override { return mainCamera; }
    const PlayerData* FindFighter(int id) const override { return playerDataDictionary.Find(id); }
    void EndPlay() override;
    void AddMissileScore(int amount) override;
    void AddCoinScore(int amount) override;

    void SetPlayer(PlayerFighter* fighter) { player = fighter; }
    engine::UIRoot* MainRoot() const { return mainRoot; }
    engine::UIPanel* MainPanel() const { return mainPanel; }
    CameraController* GetCameraController() const { return cameraController; }
    engine::SpriteWidget* Background() const { return background; }
    engine::Vector2 SpawnSpaceRange() const { return spawner.SpawnSpaceRange(); }
    // The current mode's class name, or empty when no mode is set.
    std::string CurrentGameModeName() const { return inGameMode ? inGameMode->ClassName() : std::string(); }
    const std::shared_ptr<InGameMode>& CurrentGameMode() const { return inGameMode; }
    ScoreData CurrentScoreData() const { return currentScoreData; }
    void SetCurrentScoreData(const ScoreData& score) { currentScoreData = score; }
    // The total of the last play that ended in this run, kept while the next one runs (0 before any).
    int LastFinishedScore() const { return lastFinishedScore; }
    void SetLastFinishedScore(int score) { lastFinishedScore = score; }
    const PlayerDataDictionary& GetPlayerDataDictionary() const { return playerDataDictionary; }
    std::vector<engine::GameObject*>& CurrentItemList() { return spawner.CurrentItemList(); }
    std::vector<engine::GameObject*>& FeverItemList() { return spawner.FeverItemList(); }
    std::vector<engine::GameObject*>& CoinItemList() { return spawner.CoinItemList(); }
    // The scene is being torn down (the game quits): the current mode's release shows nothing more.
    bool IsSceneEnding() const { return sceneEnding; }
    bool IsCIClose() const { return isCIClose; }
    void SetIsCIClose(bool closed) { isCIClose = closed; }
    int DeathCount() const { return deathCount; }
    void SetDeathCount(int count) { deathCount = count; }
    bool IsFeverOn() const { return feverStream.IsFeverOn(); }
    float FeverMissileDelay() const { return feverStream.FeverMissileDelay(); }
    using FeverMissile = FeverStream::FeverMissile;
    const std::vector<FeverMissile>& FeverMissiles() const { return feverStream.FeverMissiles(); }
    BackgroundConductor& RearClouds() { return backgroundConductor; }
    BackgroundConductor& FrontClouds() { return frontgroundConductor; }

    int maxItemCount = 2;  // field-item kinds the random item draws from

private:
    void FindSceneRoots();
    void LoadTemplates();
    void ReleaseCurrentMode();

    std::shared_ptr<const engine::Template> playerTemplate;  // the jet
    PlayerFighter* player = nullptr;
    CameraController* cameraController = nullptr;
    engine::UIRoot* mainRoot = nullptr;      // the play root "Main Root"
    engine::UIPanel* mainPanel = nullptr;    // its panel
    engine::Camera* mainCamera = nullptr;    // the play camera "MainCamera"
    Spawner spawner{*this};              // missiles, fighters and field items; the field-item lists
    CarriedItems carriedItems;           // the carried items in effect
    FeverStream feverStream{spawner};    // the fever's missiles and night sky
    std::shared_ptr<InGameMode> inGameMode;
    engine::SpriteWidget* background = nullptr;  // the sky, tinted during fever
    bool isCIClose = false;  // the company splash or the terms window has closed
    bool sceneEnding = false;  // Destroy has begun
    engine::ObjectHandle companyIcon;  // the company splash while it exists
    int deathCount = 0;      // ended plays, spacing the interstitials
    ScoreData currentScoreData;
    int lastFinishedScore = 0;  // see LastFinishedScore
    BackgroundConductor backgroundConductor{{1200.0f, 1440.0f}};   // rear clouds
    BackgroundConductor frontgroundConductor{{6000.0f, 6000.0f}};  // front clouds
    PlayerDataDictionary playerDataDictionary;  // the fighter catalog
};

}  // namespace contrail

#pragma once
// The manager of the in-game scene. When the scene starts it finds the play root, panel and camera,
// loads the templates, makes the jet, fills the named pools, registers the sounds and the form
// templates, starts the two cloud layers and enters the start mode. During the scene it holds the
// current game mode, the carried items, the field items on the field, the running score, the fighter
// catalog and the fever missile stream, and drives the items, the mode, the sky tint and the clouds
// every frame. It is the play field the flight objects ask for the jet, the score and the view.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/BaseManager.h"
#include "app/ObjectPool.h"
#include "app/Singleton.h"
#include "data/PlayerDataDictionary.h"
#include "engine/core/Vector.h"
#include "flight/BackgroundConductor.h"
#include "flight/MissileData.h"
#include "flight/EnemyData.h"
#include "flight/PlayField.h"
#include "game/InGameMode.h"
#include "game/Item.h"
#include "game/ScoreData.h"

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
    using STRAIGHT_DIRECTION = MissileStatus::STRAIGHT_DIRECTION;
    using PoolMaker = std::function<std::unique_ptr<ObjectPool>()>;

    // Reads the fighter catalog "Data/PlayerData" (throws DataError when it is broken).
    InGameManager();
    ~InGameManager() override;

    // The pool kind for one of the pools by name (the item classes give "FlareEffect" and
    // "FieldItem" theirs); a pool without one is a plain ObjectPool.
    static void SetPoolKind(const std::string& poolName, PoolMaker maker);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void Destroy() override;
    std::string ToString() const override { return "InGameManager"; }

    // Releases the current mode, makes newMode current and initialises it (when given).
    void ChangeGameMode(std::shared_ptr<InGameMode> newMode);
    // Tears the play field down: pooled objects home, sounds forgotten, items released, jet reset,
    // camera back to the menu.
    void GameRelease();
    // Makes the jet from its template under the play root.
    void ResetPlayer();

    // A guided missile entering from the top or bottom edge of the spawn frame; null for a straight one.
    EnemyMissile* FireMissile(const MissileData& missileData);
    // A missile from an enemy fighter (see PlayField).
    void FireMissile(const MissileData& status, engine::Vector2 dirVector, engine::Vector2 pos) override;
    // A row of corner launchers, one per record, all aimed along the line from the first to the jet.
    void FireStraightMissile(STRAIGHT_DIRECTION directionState, const std::vector<MissileData>& missileDataList);
    // The corner's signs (NONE: a random corner); throws std::invalid_argument for another value.
    static engine::Vector2 GetVectorToDir(STRAIGHT_DIRECTION direction);
    // An enemy fighter entering behind the jet's vertical heading.
    void SpawnEnemy(const EnemyData& enemyData);

    // Carried items by class name: a second pick-up of a class in effect calls its PlusItem.
    void AddItem(const std::string& itemName);
    void ReleaseItem(const std::string& itemName) override;
    bool ContainsItem(const std::string& itemName) const override;
    // Releases the items that ended themselves and updates the enabled ones, in registration order.
    void ItemUpdate();

    // Every physics step of a fever: a fever missile each 0.25 s and the sky tinted toward night.
    void FeverSpawnMissile();
    // The fever ended: its missiles still flying explode; the sky returns to day.
    void FeverMissileDestroy();

    bool IsInLinePanel(float ratio, engine::Vector3 localPosition) const override;

    // PlayField.
    PlayerFighter* Player() const override { return player; }
    engine::GameObject* MainRootObject() const override;
    engine::Camera* MainCamera() const override { return mainCamera; }
    const PlayerData* FindFighter(int id) const override { return playerDataDictionary.Find(id); }
    void EndPlay() override;
    void AddMissileScore(int amount) override;

    void SetPlayer(PlayerFighter* fighter) { player = fighter; }
    engine::UIRoot* MainRoot() const { return mainRoot; }
    engine::UIPanel* MainPanel() const { return mainPanel; }
    CameraController* GetCameraController() const { return cameraController; }
    engine::SpriteWidget* Background() const { return background; }
    engine::Vector2 SpawnSpaceRange() const { return spawnSpaceRange; }
    // The current mode's class name, or empty when no mode is set.
    std::string CurrentGameModeName() const { return inGameMode ? inGameMode->ClassName() : std::string(); }
    const std::shared_ptr<InGameMode>& CurrentGameMode() const { return inGameMode; }
    ScoreData CurrentScoreData() const { return currentScoreData; }
    void SetCurrentScoreData(const ScoreData& score) { currentScoreData = score; }
    const PlayerDataDictionary& GetPlayerDataDictionary() const { return playerDataDictionary; }
    std::vector<engine::GameObject*>& CurrentItemList() { return currentItemList; }
    std::vector<engine::GameObject*>& FeverItemList() { return feverItemList; }
    std::vector<engine::GameObject*>& CoinItemList() { return coinItemList; }
    bool IsCIClose() const { return isCIClose; }
    void SetIsCIClose(bool closed) { isCIClose = closed; }
    int DeathCount() const { return deathCount; }
    void SetDeathCount(int count) { deathCount = count; }
    bool IsFeverOn() const { return isFeverOn; }
    float FeverMissileDelay() const { return feverMissileDelay; }
    // A missile of the current fever, and which hand-out of its pooled copy it was.
    struct FeverMissile {
        EnemyMissile* missile;
        std::uint32_t handOut;
    };
    const std::vector<FeverMissile>& FeverMissiles() const { return feverMissiles; }
    BackgroundConductor& RearClouds() { return backgroundConductor; }
    BackgroundConductor& FrontClouds() { return frontgroundConductor; }

    int maxItemCount = 2;  // field-item kinds the random item draws from

private:
    void FindSceneRoots();
    void LoadTemplates();
    void FillPools();
    void RegisterSounds();
    void AddPool(const std::string& name, const std::string& path, int copies, const std::string& group,
                 engine::GameObject* parent, std::unique_ptr<ObjectPool> pool);
    void ReleaseCurrentMode();

    std::shared_ptr<const engine::Template> playerTemplate;  // the jet
    PlayerFighter* player = nullptr;
    CameraController* cameraController = nullptr;
    engine::UIRoot* mainRoot = nullptr;      // the play root "Main Root"
    engine::UIPanel* mainPanel = nullptr;    // its panel
    engine::Camera* mainCamera = nullptr;    // the play camera "MainCamera"
    engine::Vector2 spawnSpaceRange;         // half-size of the spawn frame around the camera, world units
    std::vector<std::pair<std::string, std::unique_ptr<Item>>> itemPair;  // carried items, in registration order
    std::shared_ptr<InGameMode> inGameMode;
    std::vector<engine::GameObject*> currentItemList;  // shield and speed-up items on the field
    std::vector<engine::GameObject*> feverItemList;
    std::vector<engine::GameObject*> coinItemList;
    float feverMissileDelay = 0.0f;            // time since the last fever missile
    std::vector<FeverMissile> feverMissiles;  // missiles of the current fever
    engine::SpriteWidget* background = nullptr;  // the sky, tinted during fever
    bool isFeverOn = false;
    bool isCIClose = false;  // the company splash or the terms window has closed
    int deathCount = 0;      // ended plays, spacing the interstitials
    ScoreData currentScoreData;
    BackgroundConductor backgroundConductor{{1200.0f, 1440.0f}};   // rear clouds
    BackgroundConductor frontgroundConductor{{6000.0f, 6000.0f}};  // front clouds
    PlayerDataDictionary playerDataDictionary;  // the fighter catalog
};

}  // namespace contrail

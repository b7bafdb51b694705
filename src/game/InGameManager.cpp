#include "game/InGameManager.h"

#include <algorithm>
#include <stdexcept>

#include "app/BaseObjectPool.h"
#include "app/NamedFactory.h"
#include "app/ObjectManager.h"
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
#include "flight/EnemyFighter.h"
#include "flight/EnemyMissile.h"
#include "flight/PlayerFighter.h"
#include "flight/SpawnStraight.h"
#include "game/EndMode.h"
#include "game/StartMode.h"
#include "services/SoundManager.h"
#include "ui/FormManager.h"

namespace contrail {

namespace {
std::unique_ptr<ObjectPool> PoolOfKind(const std::string& name) {
    std::unique_ptr<ObjectPool> pool = NamedFactory<ObjectPool>::Create(name);
    return pool ? std::move(pool) : std::make_unique<ObjectPool>();
}

struct FormTemplate {
    const char* path;
    const char* group;
};
constexpr FormTemplate kFormTemplates[] = {
    {"Prefab/GameObject/UI/JoyStick", "Controller"},      {"Prefab/GameObject/UI/DragController", "Controller"},
    {"Prefab/GameObject/UI/MainMenu", "Main"},            {"Prefab/GameObject/UI/RestartMenu", "RestartMenu"},
    {"Prefab/GameObject/UI/InGameMainUI", "InGame"},      {"Prefab/GameObject/UI/PauseForm", "InGame"},
    {"Prefab/GameObject/UI/ShopUIForm", "Main"},          {"Prefab/GameObject/UI/PlayerStore", "Main"},
    {"Prefab/GameObject/UI/SelectPopupForm", "Main"},     {"Prefab/GameObject/UI/IntroLogo", "InGame"},
    {"Prefab/GameObject/UI/RbOnUIForm", "Main"},          {"Prefab/GameObject/UI/RbOffUIForm", "Main"},
    {"Prefab/GameObject/UI/RbToastForm", "Main"},
};

struct SoundClip {
    const char* key;
    const char* path;
};
constexpr SoundClip kSounds[] = {
    {"EatItem", "Sound/pick-up"},   {"BGM", "Sound/BGM"},
    {"Button1", "Sound/Button1"},   {"Emp2", "Sound/emp2"},
    {"Emp3", "Sound/emp3"},         {"Fighter", "Sound/Fighter"},
    {"Fighter2", "Sound/Fighter2"}, {"Explosion_Missile", "Sound/Explosion_Missile"},
    {"Flare", "Sound/Flare"},       {"EatCoin", "Sound/coin up"},
    {"Ingame", "Sound/Ingame"},     {"AirEffect", "Sound/AirEffect"},
    {"GameOverUI", "Sound/GameOverUI"},
};

}  // namespace

InGameManager::InGameManager() : playerDataDictionary(JsonDataParser::ReadPlayerData("Data/PlayerData")) {
    feverMissiles.reserve(64);
}

InGameManager::~InGameManager() {
    if (PlayField::Current() == this) PlayField::SetCurrent(nullptr);
}

void InGameManager::SetPoolKind(const std::string& poolName, PoolMaker maker) { NamedFactory<ObjectPool>::Add(poolName, std::move(maker)); }

engine::GameObject* InGameManager::MainRootObject() const { return mainRoot ? &mainRoot->gameObject() : nullptr; }

void InGameManager::Start() {
    PlayField::SetCurrent(this);
    FindSceneRoots();
    LoadTemplates();
    ResetPlayer();
    player->onFeverEvent.Add([this] { FeverSpawnMissile(); });
    player->onFeverEnd.Add([this] { FeverMissileDestroy(); });
    cameraController = mainRoot->gameObject().GetComponentInChildren<CameraController>(true);
    FillPools();
    RegisterSounds();
    float panelScale = mainPanel ? mainPanel->transform().localScale().y : 1.0f;
    spawnSpaceRange = {0.8f, static_cast<float>(engine::Screen::height()) * panelScale * 0.5f + 1.5f};
    ChangeGameMode(std::make_shared<StartMode>());
    backgroundConductor.Start({"Prefab/GameObject/Background/Cloud1", "Prefab/GameObject/Background/Cloud2"});
    frontgroundConductor.Start({"Prefab/GameObject/Background/Cloud3", "Prefab/GameObject/Background/Cloud4"});
}

void InGameManager::FindSceneRoots() {
    engine::GameObject* root = engine::FindObject("Main Root");
    if (!root) throw engine::AssetError("Scenes/InGame", "Main Root", "the play root is missing");
    mainRoot = root->GetComponent<engine::UIRoot>();
    mainPanel = root->GetComponent<engine::UIPanel>();
    engine::Transform* cameraObject = root->transform().Find("MainCamera");
    mainCamera = cameraObject ? cameraObject->gameObject().GetComponent<engine::Camera>() : nullptr;
    if (!mainRoot || !mainPanel || !mainCamera)
        throw engine::AssetError("Scenes/InGame", "Main Root", "needs a UIRoot, a UIPanel and a child MainCamera with a Camera");
}

void InGameManager::LoadTemplates() {
    playerTemplate = engine::Resources::LoadTemplate("Prefab/GameObject/Fighter/Fighter");
    engine::GameObject* sky = engine::Instantiate("Prefab/GameObject/Background/Background", &mainRoot->gameObject());
    engine::Transform* texture = sky->transform().Find("Texture");
    background = texture ? texture->gameObject().GetComponent<engine::SpriteWidget>() : nullptr;
    FormManager& forms = FormManager::Instance();
    for (const FormTemplate& form : kFormTemplates) forms.AddTemplateResource(form.path, form.group);
}

void InGameManager::ResetPlayer() {
    engine::GameObject* jet = playerTemplate->Instantiate(&mainRoot->gameObject());
    player = jet->GetComponent<PlayerFighter>();
    if (!player) throw engine::AssetError(playerTemplate->file(), "", "the jet has no PlayerFighter");
}

void InGameManager::AddPool(const std::string& name, const std::string& path, int copies, const std::string& group,
                            engine::GameObject* parent, std::unique_ptr<ObjectPool> pool) {
    ObjectManager::Instance().AddPool(name, std::move(pool), engine::Resources::LoadTemplate(path), copies, group, parent);
}

void InGameManager::FillPools() {
    engine::GameObject* play = &mainRoot->gameObject();
    engine::Camera* uiCamera = FormManager::Instance().CurrentCamera();
    engine::GameObject* ui = uiCamera ? &uiCamera->gameObject() : nullptr;
    const std::string prefab = "Prefab/GameObject/";
    AddPool("MissilePool", prefab + "Missile/Missile", 50, "InGameObject", play, std::make_unique<BaseObjectPool<EnemyMissile>>());
    AddPool("EnemyFighterPool", prefab + "Fighter/EnemyFighter", 5, "InGameObject", play,
            std::make_unique<BaseObjectPool<EnemyFighter>>());
    AddPool("SpawnStraight", prefab + "Missile/SpawnStraight", 10, "InGameObject", play,
            std::make_unique<BaseObjectPool<SpawnStraight>>());
    AddPool("ExplosionPool", prefab + "Particle/Explosion", 50, "Effect", play, PoolOfKind("ExplosionPool"));
    AddPool("FeverEffect", prefab + "Effect/FeverEffect", 1, "Effect", play, PoolOfKind("FeverEffect"));
    AddPool("FlareEffect", prefab + "Effect/FlareEffect", 10, "Effect", play, PoolOfKind("FlareEffect"));
    AddPool("MissileSmoke", prefab + "Particle/Smoke", 50, "Effect", play, PoolOfKind("MissileSmoke"));
    AddPool("FieldItem", prefab + "Item/FieldItem", 5, "Item", play, PoolOfKind("FieldItem"));
    AddPool("WarningUI", prefab + "UI/Warning", 50, "InGame", ui, PoolOfKind("WarningUI"));
    AddPool("ScorePlus", prefab + "UI/ScorePlus", 10, "InGame", ui, PoolOfKind("ScorePlus"));
}

void InGameManager::RegisterSounds() {
    SoundManager& sounds = SoundManager::Instance();
    for (const SoundClip& clip : kSounds) sounds.AddSound(clip.path, clip.key);
}

void InGameManager::Update() {
    ItemUpdate();
    if (std::shared_ptr<InGameMode> mode = inGameMode) mode->Update();
    if (!isFeverOn && background) {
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
    ReleaseCurrentMode();
    inGameMode.reset();
    if (PlayField::Current() == this) PlayField::SetCurrent(nullptr);
    DestroyInstance();
}

void InGameManager::ReleaseCurrentMode() {
    if (std::shared_ptr<InGameMode> old = inGameMode) old->Release();
}

void InGameManager::ChangeGameMode(std::shared_ptr<InGameMode> newMode) {
    std::shared_ptr<InGameMode> old = inGameMode;  // alive until its release is over
    if (old) old->Release();
    inGameMode = newMode;
    if (newMode) newMode->Initialize();
}

void InGameManager::EndPlay() {
    ChangeGameMode(std::make_shared<EndMode>());
}

void InGameManager::AddMissileScore(int amount) {
    currentScoreData = ScoreData::AddMissileScore(currentScoreData, amount);
}

void InGameManager::GameRelease() {
    if (ObjectManager::HasInstance()) ObjectManager::Instance().PushAll();
    if (SoundManager::HasInstance()) SoundManager::Instance().ClearActiveSound();
    currentItemList.clear();
    feverItemList.clear();
    for (auto& [name, item] : itemPair) item->Release();
    itemPair.clear();
    if (player) player->Initialize();
    if (cameraController) cameraController->SetCameraState(CameraController::CAMERA_STATE::MAIN_MENU);
}

bool InGameManager::IsInLinePanel(float ratio, engine::Vector3 localPosition) const {
    if (!mainPanel || !mainCamera) return false;
    engine::Vector2 view = mainPanel->GetViewSize();
    engine::Vector3 c = mainCamera->transform().localPosition();
    float x = localPosition.x, y = localPosition.y;
    return c.x - view.x * ratio < x && x < c.x + view.x * ratio && c.y - view.y * ratio < y && y < c.y + view.y * ratio;
}

void InGameManager::AddItem(const std::string& itemName) {
    for (auto& [name, item] : itemPair)
        if (name == itemName) {
            item->PlusItem();
            return;
        }
    std::unique_ptr<Item> item = ItemFactory::Create(itemName);
    if (!item) throw std::invalid_argument(itemName + " is not an item class");
    Item* added = item.get();
    itemPair.emplace_back(itemName, std::move(item));
    added->ActiveItem();
}

bool InGameManager::ContainsItem(const std::string& itemName) const {
    return std::any_of(itemPair.begin(), itemPair.end(), [&](const auto& entry) { return entry.first == itemName; });
}

void InGameManager::ReleaseItem(const std::string& itemName) {
    auto it = std::find_if(itemPair.begin(), itemPair.end(), [&](const auto& entry) { return entry.first == itemName; });
    if (it == itemPair.end()) return;
    Item* item = it->second.get();
    item->Release();
    // Looked up again: the release may have changed the list.
    it = std::find_if(itemPair.begin(), itemPair.end(), [item](const auto& entry) { return entry.second.get() == item; });
    if (it != itemPair.end()) itemPair.erase(it);
}

void InGameManager::ItemUpdate() {
    for (std::size_t i = 0; i < itemPair.size();) {
        Item* item = itemPair[i].second.get();
        if (item->isDestroy) {
            item->Release();
            if (i < itemPair.size() && itemPair[i].second.get() == item)
                itemPair.erase(itemPair.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (item->enabled) item->Update();
        ++i;
    }
}

}  // namespace contrail

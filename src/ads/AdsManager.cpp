#include "ads/AdsManager.h"

#include "ads/LocalAdClient.h"
#include "engine/scene/AssetError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"

namespace contrail {

namespace {
AdsManager::ClientFactory& Factory() {
    static AdsManager::ClientFactory factory;
    return factory;
}
}  // namespace

AdsManager& AdsManager::Instance() {
    if (instance) return *instance;
    if (!engine::World::Current()) {
        // Nothing runs (a play let go after its engine): a manager whose ads never load or show,
        // since no frame delivers their events and no screen holds their views.
        static AdsManager detached;
        if (!detached.client) detached.UseClient(std::make_unique<LocalAdClient>());
        return detached;
    }
    engine::GameObject* object = engine::Instantiate(kTemplate);
    // Made while another template is being built, the manager wakes with that one: take it now.
    if (!instance) instance = object->GetComponent<AdsManager>();
    if (!instance) {
        engine::Destroy(object);
        throw engine::AssetError(kTemplate, "", "holds no AdsManager component");
    }
    return *instance;
}

void AdsManager::SetClientFactory(ClientFactory factory) { Factory() = std::move(factory); }

std::string AdsManager::AppId() { return engine::Settings::Text(kAppIdSetting); }

void AdsManager::Awake() {
    if (instance && instance != this) {
        isDuplicate = true;
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    if (engine::World* world = engine::World::Current()) world->DontDestroyOnLoad(&gameObject());
    UseClient(Factory() ? Factory()() : std::make_unique<LocalAdClient>());
}

void AdsManager::UseClient(std::unique_ptr<AdClient> adClient) {
    client = std::move(adClient);
    for (AdsForm* slot : {static_cast<AdsForm*>(&adsBanner), static_cast<AdsForm*>(&bigAdsBanner),
                          static_cast<AdsForm*>(&adsFront), static_cast<AdsForm*>(&adsRewarded)})
        slot->SetClient(client.get());
}

void AdsManager::Start() {
    if (isDuplicate) return;
    client->Initialize(AppId());
    adsRewarded.Request();
    adsFront.Request();
}

void AdsManager::Update() {
    if (client) client->Update();
}

void AdsManager::OnDestroy() {
    if (isDuplicate) return;
    adsBanner.Destroy();
    bigAdsBanner.Destroy();
    adsFront.Destroy();
    adsRewarded.Destroy();
    UseClient(nullptr);
    if (instance == this) instance = nullptr;
}

}  // namespace contrail

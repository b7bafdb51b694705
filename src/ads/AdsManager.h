#pragma once
// The advertising slots of the whole run: the top banner, the large banner of the pause form, the
// interstitial and the rewarded video. The manager is a component on its own object, made from the
// template "Prefab/Manager/AdsManager" on first access; the object survives scene loads, so the slots
// and their ads live for the run. Its start initialises the ad client and loads the rewarded video
// and the interstitial (banners load on their first ShowBanner); its end releases every slot. The
// client is LocalAdClient unless another one is installed (SetClientFactory).

#include <functional>
#include <memory>

#include "ads/AdClient.h"
#include "ads/AdsBanner.h"
#include "ads/AdsFront.h"
#include "ads/AdsRewarded.h"
#include "engine/scene/Component.h"

namespace contrail {

class AdsManager : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefab/Manager/AdsManager";
    static constexpr const char* kAppIdSetting = "ads.appId";
    using ClientFactory = std::function<std::unique_ptr<AdClient>()>;

    // The manager of the run; made from its template (in the current world) on first access. With no
    // world at all, a manager whose slots have no client and load nothing.
    static AdsManager& Instance();
    // The manager if one lives, else null (nothing is made).
    static AdsManager* Find() { return instance; }
    // What makes the ad client of managers made from now on (empty: the local stand-in).
    static void SetClientFactory(ClientFactory factory);
    // The advertising application id (a setting).
    static std::string AppId();

    AdsBanner& GetAdsBanner() { return adsBanner; }        // full width x 50, at the top
    AdsBanner& GetBigAdsBanner() { return bigAdsBanner; }  // 300 x 250, at the top
    AdsFront& GetAdsFront() { return adsFront; }
    AdsRewarded& GetAdsRewarded() { return adsRewarded; }
    // The ad client the slots use.
    AdClient& Client() { return *client; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Gives the slots their client.
    void UseClient(std::unique_ptr<AdClient> adClient);

    static inline AdsManager* instance = nullptr;

    // Declared before the slots: the slots' ads are released before their client.
    std::unique_ptr<AdClient> client;
    AdsBanner adsBanner{{0, 50}, AdsBanner::AdPosition::Top};
    AdsBanner bigAdsBanner{{300, 250}, AdsBanner::AdPosition::Top, 165};  // below the HUD's clock and score
    AdsFront adsFront;
    AdsRewarded adsRewarded;
    bool isDuplicate = false;  // a second manager, destroyed at once
};

}  // namespace contrail

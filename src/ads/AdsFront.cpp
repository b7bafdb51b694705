#include "ads/AdsFront.h"

#include "ads/AdsPause.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Settings.h"

namespace contrail {

namespace {
int* lentCounter = nullptr;  // the in-game manager's DeathCount while its scene runs
int ownCounter = 0;          // counts when no counter is lent

// The unit id as the settings hold it, without a copy: an interstitial is requested after every one shown.
const std::string& UnitId() {
    static const std::string none;
    const nlohmann::json* id = engine::Settings::Find(AdsFront::kUnitIdSetting);
    return id && id->is_string() ? id->get_ref<const std::string&>() : none;
}
}  // namespace

void AdsFront::UseDeathCounter(int* counter) { lentCounter = counter; }

void AdsFront::ForgetDeathCounter(const int* counter) {
    if (lentCounter == counter) lentCounter = nullptr;
}

int& AdsFront::Counter() { return lentCounter ? *lentCounter : ownCounter; }

int AdsFront::DeathCount() { return Counter(); }

AdCallbacks AdsFront::Callbacks() {
    AdCallbacks calls;
    calls.loaded = [] { engine::Log::Debug("Ads: interstitial loaded"); };
    calls.failedToLoad = [](const AdError& error) { engine::Log::Debug("Ads: interstitial failed to load: " + error.message); };
    calls.opening = [] { engine::Log::Debug("Ads: interstitial opening"); };
    calls.closed = [this] {
        engine::Log::Debug("Ads: interstitial closed");
        Finish();
    };
    // Not left frozen behind an ad that never came up.
    calls.failedToShow = [this](const AdError& error) {
        engine::Log::Debug("Ads: interstitial failed to show: " + error.message);
        Finish();
    };
    calls.leavingApplication = [] { engine::Log::Debug("Ads: interstitial left the application"); };
    return calls;
}

void AdsFront::Request() {
    if (!client) return;
    interstitial.reset();
    interstitial = client->CreateInterstitial(UnitId(), Callbacks());
    interstitial->Load();
}

void AdsFront::Destroy() {
    interstitial.reset();
    isAdsShowing = false;
}

void AdsFront::ShowAds() {
    if (DataManager::Instance().CurrentRecord().isAdsRemoved) return;
    int& deathCount = Counter();
    if (deathCount < randomAds) {
        ++deathCount;
        return;
    }
    deathCount = 0;
    randomAds = engine::Random::Range(kMinSkipped, kMaxSkipped + 1);
    if (!IsLoaded()) return;
    interstitial->Show();
    AdsPause::Freeze();
    isAdsShowing = true;
}

void AdsFront::Finish() {
    AdsPause::Thaw();
    isAdsShowing = false;
    Request();  // the shown interstitial is spent: it goes and the next one loads
}

}  // namespace contrail

// Placeholder bodies until the ad stand-in lands.
#include "ads/AdsManager.h"

namespace contrail {

// The manager is built on the first call and lives until the program ends; no scene object or
// template is involved.
AdsManager& AdsManager::Instance() {
    static AdsManager manager;
    return manager;
}

void AdsBanner::Request() { requested = true; }
void AdsBanner::Destroy() { requested = shown = false; }
void AdsBanner::ShowBanner() {
    // HideBanner leaves `requested` set, so showing again after a hide requests nothing new.
    if (!requested) Request();
    shown = true;
}
void AdsBanner::HideBanner() { shown = false; }

void AdsFront::Request() {}
void AdsFront::Destroy() {}
void AdsFront::ShowAds() {}

void AdsRewarded::Request() {}
void AdsRewarded::Destroy() {}
void AdsRewarded::ShowAds(std::function<void()>) {}

}  // namespace contrail

#pragma once
// The interstitial slot: a full-screen ad at some of the moves between screens, never every time.
// ShowAds skips `randomAds` requests (counted in the in-game manager's death count) before it shows one.
// The counter lives with the in-game manager, which lends it to the slot for its scene
// (UseDeathCounter); with none lent the slot counts on its own.

#include <memory>

#include "ads/AdClient.h"
#include "ads/AdsForm.h"

namespace contrail {

class AdsFront : public AdsForm {
public:
    static constexpr const char* kUnitIdSetting = "ads.interstitialUnitId";
    // The fewest and most show requests skipped between two interstitials after the first.
    static constexpr int kMinSkipped = 2;
    static constexpr int kMaxSkipped = 4;

    // The counter of skipped show requests from now on (the in-game manager's DeathCount).
    static void UseDeathCounter(int* counter);
    // Stops using `counter` if it is the one in use (its owner is going away).
    static void ForgetDeathCounter(const int* counter);
    // The skipped show requests counted so far.
    static int DeathCount();

    // Creates a new interstitial and loads it.
    void Request() override;
    void Destroy() override;
    // Maybe shows an interstitial (the game freezes and goes silent until it closes).
    void ShowAds();
    // An interstitial is on screen.
    bool IsAdsShowing() const { return isAdsShowing; }
    bool IsLoaded() const { return interstitial && interstitial->IsLoaded(); }
    int RandomAds() const { return randomAds; }

private:
    AdCallbacks Callbacks();
    // The interstitial went away (closed, or never came up): the game comes back and the next one loads.
    void Finish();
    static int& Counter();

    std::unique_ptr<Ad> interstitial;  // the current interstitial, used once
    int randomAds = 3;  // show requests to skip before the next interstitial
    bool isAdsShowing = false;
};

}  // namespace contrail

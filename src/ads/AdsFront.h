#pragma once
// The interstitial slot: a full-screen ad at some of the moves between screens, never every time.
// ShowAds skips `randomAds` requests (counted in the in-game manager's death count) before it shows one.

#include "ads/AdsForm.h"

namespace contrail {

class AdsFront : public AdsForm {
public:
    void Request() override;
    void Destroy() override;
    // Maybe shows an interstitial (the game freezes and goes silent until it closes).
    void ShowAds();
    // An interstitial is on screen.
    bool IsAdsShowing() const { return isAdsShowing; }
    int RandomAds() const { return randomAds; }

private:
    int randomAds = 3;  // show requests to skip before the next interstitial
    bool isAdsShowing = false;
};

}  // namespace contrail

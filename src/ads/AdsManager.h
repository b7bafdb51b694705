#pragma once
// The advertising slots of the whole run: the top banner, the large banner of the pause form, the
// interstitial and the rewarded video.

#include "ads/AdsBanner.h"
#include "ads/AdsFront.h"
#include "ads/AdsRewarded.h"

namespace contrail {

class AdsManager {
public:
    static AdsManager& Instance();

    AdsBanner& GetAdsBanner() { return adsBanner; }        // full width x 50, at the top
    AdsBanner& GetBigAdsBanner() { return bigAdsBanner; }  // 300 x 250, at the top
    AdsFront& GetAdsFront() { return adsFront; }
    AdsRewarded& GetAdsRewarded() { return adsRewarded; }

private:
    AdsBanner adsBanner{{0, 50}, AdsBanner::AdPosition::Top};
    AdsBanner bigAdsBanner{{300, 250}, AdsBanner::AdPosition::Top};
    AdsFront adsFront;
    AdsRewarded adsRewarded;
};

}  // namespace contrail

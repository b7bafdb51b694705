/*
 * Makes one registry call per component class, pairing the class with its string key; it keeps no
 * state.
 */
#include "ads/AdsComponents.h"

#include "ads/AdsManager.h"
#include "ads/LocalAdView.h"
#include "engine/scene/ComponentRegistry.h"

namespace contrail {

void RegisterAdsComponents() {
    engine::ComponentRegistry::Register<AdsManager>("AdsManager");
    engine::ComponentRegistry::Register<LocalAdView>("LocalAdView");
}

}  // namespace contrail

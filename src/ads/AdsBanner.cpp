/*
 * Keeps what the screens want (shown) apart from the view itself, so a view made by Request
 * follows that wish when it loads.
 */
#include "ads/AdsBanner.h"

#include "engine/core/Log.h"
#include "engine/storage/Settings.h"

namespace contrail {

AdCallbacks AdsBanner::Callbacks() {
    AdCallbacks calls;
    calls.loaded = [this] {
        engine::Log::Debug("Ads: banner loaded");
        onBannerLoad.Invoke();
    };
    calls.failedToLoad = [](const AdError& error) { engine::Log::Debug("Ads: banner failed to load: " + error.message); };
    calls.opening = [this] {
        // Leaves shown alone, so the view requested on closing still comes up if wanted.
        if (bannerView) bannerView->Hide();
    };
    calls.closed = [this] { Request(); };
    calls.leavingApplication = [] { engine::Log::Debug("Ads: banner left the application"); };
    return calls;
}

void AdsBanner::Request() {
    if (!client) return;
    bannerView.reset();
    bannerView = client->CreateBannerView(engine::Settings::Text(kUnitIdSetting), adSize, adPosition, adMargin, Callbacks());
    // Comes before Load because a loaded view shows itself unless hidden.
    if (!shown) bannerView->Hide();  // the screens took the banner down meanwhile
    bannerView->Load();
}

void AdsBanner::Destroy() {
    bannerView.reset();
    shown = false;
}

void AdsBanner::ShowBanner() {
    // On a first call shown is still false, so Request hides the new view and Show below reverses
    // that.
    if (!bannerView) Request();
    shown = true;
    if (bannerView) bannerView->Show();
}

void AdsBanner::HideBanner() {
    shown = false;
    if (bannerView) bannerView->Hide();
}

}  // namespace contrail

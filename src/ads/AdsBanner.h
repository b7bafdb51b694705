#pragma once
// A banner slot: requested by its first ShowBanner, shown and hidden by the screens. A tap on the
// banner opens its ad and hides the view; when the ad closes a new view is requested in its place.

#include <memory>

#include "ads/AdClient.h"
#include "ads/AdsForm.h"
#include "engine/core/Event.h"

namespace contrail {

class AdsBanner : public AdsForm {
public:
    static constexpr const char* kUnitIdSetting = "ads.bannerUnitId";
    // Banner size in UI units; a width of 0 means the full width of the screen.
    using AdSize = contrail::AdSize;
    using AdPosition = contrail::AdPosition;

    AdsBanner() = default;  // the standard banner (320 x 50) at the top
    // margin: UI units between the banner and its edge of the screen.
    AdsBanner(AdSize size, AdPosition position, int margin = 0) : adSize(size), adPosition(position), adMargin(margin) {}

    // Creates a new banner view (replacing the old one) and loads it.
    void Request() override;
    void Destroy() override;
    // Requests the banner first if there is none yet, then shows it.
    void ShowBanner();
    // Hides the banner, if there is one.
    void HideBanner();

    // The screens want the banner up (it appears once loaded).
    bool IsShown() const { return shown; }
    // A banner view exists.
    bool HasView() const { return bannerView != nullptr; }
    // The banner is on screen now.
    bool IsVisible() const { return bannerView && bannerView->IsVisible(); }
    bool IsLoaded() const { return bannerView && bannerView->IsLoaded(); }
    AdSize Size() const { return adSize; }
    AdPosition Position() const { return adPosition; }
    // How far the banner reaches in from its edge of the screen, in UI units: its margin and height.
    int Reach() const { return adMargin + adSize.height; }

    engine::Event<> onBannerLoad;  // a banner has loaded

private:
    AdCallbacks Callbacks();

    std::unique_ptr<BannerView> bannerView;  // none until the first request
    AdSize adSize;
    AdPosition adPosition = AdPosition::Top;
    int adMargin = 0;
    bool shown = false;  // ShowBanner was called and HideBanner not since
};

}  // namespace contrail

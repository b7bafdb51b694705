#pragma once
// A banner slot: requested by its first ShowBanner, shown and hidden by the screens.

#include "ads/AdsForm.h"
#include "engine/core/Event.h"

namespace contrail {

class AdsBanner : public AdsForm {
public:
    // Banner size in UI units; a width of 0 means the full width of the screen.
    struct AdSize {
        int width = 320;
        int height = 50;
    };
    enum class AdPosition { Top, Bottom };

    AdsBanner() = default;  // the standard banner (320 x 50) at the top
    AdsBanner(AdSize size, AdPosition position) : adSize(size), adPosition(position) {}

    void Request() override;
    void Destroy() override;
    // Requests the banner first if there is none yet, then shows it.
    void ShowBanner();
    // Hides the banner, if there is one.
    void HideBanner();

    bool IsShown() const { return shown; }
    AdSize Size() const { return adSize; }
    AdPosition Position() const { return adPosition; }

    engine::Event<> onBannerLoad;  // a banner has loaded

private:
    AdSize adSize;
    AdPosition adPosition = AdPosition::Top;
    bool requested = false;
    bool shown = false;
};

}  // namespace contrail

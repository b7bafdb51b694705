#pragma once
// The rewarded-video slot: a video the player chooses to watch; the reward action runs only when it
// has been watched to the end. Each video is used once; the next one loads when it closes.

#include <functional>
#include <memory>

#include "ads/AdClient.h"
#include "ads/AdsForm.h"
#include "engine/core/Event.h"

namespace contrail {

class AdsRewarded : public AdsForm {
public:
    static constexpr const char* kUnitIdSetting = "ads.rewardedUnitId";

    // Creates a new rewarded video and loads it.
    void Request() override;
    void Destroy() override;
    // Shows the loaded video; `onReward` runs when the player has earned the reward. Nothing happens
    // when no video has loaded.
    void ShowAds(std::function<void()> onReward);
    // A video has loaded (false when none was requested).
    bool IsLoaded() const { return rewardedAd && rewardedAd->IsLoaded(); }
    // A video is on screen (between ShowAds and its close or failure to show).
    bool IsShowing() const { return isShowing; }

    // One-shot: run once when the current video closes (paid or not), then cleared.
    engine::Event<> closeEvent;
    // One-shot: run once when a video has loaded, then cleared.
    engine::Event<> onLoaded;

private:
    AdCallbacks Callbacks();

    std::unique_ptr<Ad> rewardedAd;       // the current video
    std::function<void()> rewardAction;  // what the player gets for watching the current video
    bool isShowing = false;
};

}  // namespace contrail

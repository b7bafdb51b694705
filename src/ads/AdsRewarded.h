#pragma once
// The rewarded-video slot: a video the player chooses to watch; the reward action runs only when it
// has been watched to the end.

#include <functional>

#include "ads/AdsForm.h"
#include "engine/core/Event.h"

namespace contrail {

class AdsRewarded : public AdsForm {
public:
    void Request() override;
    void Destroy() override;
    // Shows the loaded video; `onReward` runs when the player has earned the reward. Nothing happens
    // when no video has loaded.
    void ShowAds(std::function<void()> onReward);
    // A video has loaded (false when none was requested).
    bool IsLoaded() const { return loaded; }

    // One-shot: run once when the current video closes (paid or not), then cleared.
    engine::Event<> closeEvent;
    // One-shot: run once when a video has loaded, then cleared.
    engine::Event<> onLoaded;

private:
    bool loaded = false;
};

}  // namespace contrail

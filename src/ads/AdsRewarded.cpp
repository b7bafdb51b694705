/*
 * Runs one rewarded video at a time: Request makes and loads it, ShowAds stores the reward action
 * and puts the video up, and the callbacks built here settle how it ended. They capture this slot,
 * so it must outlive the ad it holds.
 */
#include "ads/AdsRewarded.h"

#include <cstdio>
#include <string>

#include "ads/AdsPause.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/storage/Settings.h"

namespace contrail {

AdCallbacks AdsRewarded::Callbacks() {
    AdCallbacks calls;
    calls.loaded = [this] {
        engine::Log::Debug("Ads: rewarded video loaded");
        onLoaded.Invoke();
        onLoaded.Clear();
    };
    calls.failedToLoad = [](const AdError& error) { engine::Log::Debug("Ads: rewarded video failed to load: " + error.message); };
    calls.opening = [] { AdsPause::Mute(); };
    calls.earnedReward = [this](const AdReward& reward) {
        const std::string amount = engine::FloatText(static_cast<float>(reward.amount));
        char line[128];  // the line is written in place: a video watched to the end allocates nothing
        std::snprintf(line, sizeof line, "Ads: reward earned: %s %s", amount.c_str(), reward.type.c_str());
        engine::Log::Debug(line);
        // Taken out of the slot before it runs, so a second reward event for the same video finds
        // nothing to pay.
        std::function<void()> action = std::move(rewardAction);  // paid once per video
        rewardAction = nullptr;
        if (action) action();
    };
    calls.closed = [this] {
        engine::Log::Debug("Ads: rewarded video closed");
        isShowing = false;
        rewardAction = nullptr;  // closed before the end: no pay
        closeEvent.Invoke();
        // Replaces the very ad whose callback is running, so the client has to keep these
        // callbacks alive until this one returns.
        Request();
        closeEvent.Clear();
        AdsPause::Thaw();
    };
    calls.failedToShow = [this](const AdError& error) {
        engine::Log::Debug("Ads: rewarded video failed to show: " + error.message);
        isShowing = false;
        rewardAction = nullptr;
        AdsPause::Thaw();
    };
    return calls;
}

void AdsRewarded::Request() {
    if (!client) return;
    rewardedAd.reset();
    rewardedAd = client->CreateRewarded(engine::Settings::Text(kUnitIdSetting), Callbacks());
    rewardedAd->Load();
}

void AdsRewarded::Destroy() {
    rewardedAd.reset();
    rewardAction = nullptr;
    isShowing = false;
}

void AdsRewarded::ShowAds(std::function<void()> onReward) {
    if (!IsLoaded()) return;
    // The action, the flag and the freeze all come before Show, so a failure reported from inside
    // it would find them in place to undo.
    rewardAction = std::move(onReward);
    isShowing = true;
    AdsPause::Freeze();
    rewardedAd->Show();
}

}  // namespace contrail

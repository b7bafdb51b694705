#pragma once
// Driving the local ad stand-in from a test of the real scene: ads that load at once, the overlay on
// screen and its buttons (to tap them as a player would), and how long a video runs.

#include "ads/AdsManager.h"
#include "ads/LocalAdClient.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Settings.h"
#include "ui/ChildPath.h"

namespace contrail::test {

struct AdsDriver {
    // Call before the scene starts (or before the ads are requested): loads end on the next frame.
    static void LoadAtOnce() { engine::Settings::Set("ads.loadSeconds", 0.0); }
    // The stand-in in use, or null when another client is installed or no manager lives.
    static LocalAdClient* Local() {
        AdsManager* ads = AdsManager::Find();
        return ads ? dynamic_cast<LocalAdClient*>(&ads->Client()) : nullptr;
    }
    // The interstitial or rewarded video on screen (its view's root), or null.
    static engine::GameObject* FullScreen() {
        LocalAdClient* local = Local();
        return local ? local->FullScreenView() : nullptr;
    }
    // The close button of the full-screen ad on screen, or null (an interstitial shows it only once
    // its countdown has run out: check activeInHierarchy).
    static engine::GameObject* CloseButton() { return ChildAt(FullScreen(), "Close"); }
    // The mask over the screen behind a full-screen ad, or null.
    static engine::GameObject* Mask() { return ChildAt(FullScreen(), "Mask"); }
    // Real seconds a rewarded video must run to pay, and an interstitial before it can be closed.
    static float RewardSeconds() { return static_cast<float>(engine::Settings::Number("ads.rewardSeconds", 5.0)); }
    static float CloseSeconds() { return static_cast<float>(engine::Settings::Number("ads.interstitialCloseSeconds", 3.0)); }
};

}  // namespace contrail::test

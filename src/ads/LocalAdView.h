#pragma once
// The stand-in's picture of one ad on screen, a component on the root of the ad's template. A banner
// is a house-ad strip whose tap opens the ad. An interstitial covers the screen and shows its close
// button once its countdown has run out. A rewarded video covers the screen with its close button
// always there and a countdown to the reward; it pays only when the countdown reaches 0. All counting
// is on real time (the game is frozen while a full-screen ad is up), and the full-screen mask takes
// every press, so nothing below reacts. The back key, too, is the ad's: it closes a full-screen ad
// whose close button is up, and the forms below do not see it.
//
// Template fields ("type": "LocalAdView"): "format" "Banner" | "Interstitial" | "Rewarded".
// Children it binds: banners "Strip" (a button); full-screen ads "Mask" (a button over the screen),
// "Close" (a button), "Countdown" (a label).

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace contrail {

// Who hears what the player does with a view.
class AdViewListener {
public:
    virtual ~AdViewListener() = default;
    virtual void ViewTapped(int adId) = 0;     // a banner was tapped
    virtual void ViewClosed(int adId) = 0;     // a full-screen ad's close button was pressed
    virtual void RewardEarned(int adId) = 0;   // a rewarded video's countdown ran out
};

class LocalAdView : public engine::Component {
public:
    enum class Format { BANNER, INTERSTITIAL, REWARDED };
    // Text keys of the countdown: "{0}" stands for the whole seconds left.
    static constexpr const char* kCloseInKey = "AdsCloseIn";
    static constexpr const char* kRewardInKey = "AdsRewardIn";
    static constexpr const char* kRewardEarnedKey = "AdsRewardEarned";
    static constexpr std::array<const char*, 3> kTextKeys{kCloseInKey, kRewardInKey, kRewardEarnedKey};
    // A full-screen ad's close button.
    static constexpr std::string_view kClosePath = "Close";

    // The children a view of that format binds.
    static std::span<const std::string_view> BoundChildren(Format format);

    // Ties the view to its ad: the listener hears taps, closes and the reward; `seconds` is the
    // countdown (to the close button, or to the reward).
    void Attach(AdViewListener* listener, int adId, float seconds);
    // The ad is gone: the view tells nobody any more.
    void Detach() { listener = nullptr; }

    Format format() const { return format_; }
    // Whole seconds left on the countdown as shown (0 once it has run out).
    int SecondsShown() const { return shownSeconds; }
    bool CountdownDone() const { return remaining <= 0.0f; }

    void Read(engine::FieldReader& fields) override;
    void Awake() override;
    void Update() override;

private:
    void Bind();
    void OnStripClick();
    void OnCloseClick();
    void ShowCountdown();
    // Keeps the forms' back key locked out while a full-screen ad is up.
    static void HoldBackKey();
    // The countdown text for `seconds`, from the localised text of `key`, formatted into a kept buffer.
    const std::string& CountdownText(const char* key, int seconds);

    Format format_ = Format::BANNER;
    AdViewListener* listener = nullptr;
    int adId = 0;
    float remaining = 0.0f;  // real seconds left on the countdown
    int shownSeconds = -1;   // the seconds the countdown label shows (-1: not yet drawn)
    bool paid = false;       // a rewarded video has reported its reward
    engine::ComponentRef<engine::Label> countdown;
    engine::ObjectHandle closeObject;
    std::string countdownText_;  // the countdown as last formatted (kept: a new second allocates nothing)
    std::string shapeText_;      // the localised text the countdown is formatted from
    std::string shapeKey_;       // the key and language that text was read for
    std::string shapeLanguage_;
};

}  // namespace contrail

/*
 * Runs the view of one ad: it finds the children it needs on waking, counts the seconds down and
 * reports taps, closes and the earned reward to its listener under the ad's id. Bind adds the
 * click handlers once per view, while Attach resets the countdown for each ad, so one view can
 * serve several ads in turn. The format decides which children are bound and must be read before
 * that. The view does not close itself; it tells the listener, which takes it off the screen.
 */
#include "ads/LocalAdView.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/AssetError.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Localization.h"
#include "ui/ChildPath.h"
#include "ui/FormManager.h"

namespace contrail {

namespace {
constexpr std::string_view kStrip = "Strip";
constexpr std::string_view kMask = "Mask";
constexpr std::string_view kClose = LocalAdView::kClosePath;
constexpr std::string_view kCountdown = "Countdown";
constexpr std::array<std::string_view, 1> kBannerChildren{kStrip};
constexpr std::array<std::string_view, 3> kFullScreenChildren{kMask, kClose, kCountdown};

engine::Button* ButtonAt(engine::GameObject& root, std::string_view path) {
    return ComponentAt<engine::Button>(&root, path);
}
}  // namespace

// The spans point at constant arrays that last for the whole program, so callers may keep them.
std::span<const std::string_view> LocalAdView::BoundChildren(Format format) {
    if (format == Format::BANNER) return kBannerChildren;
    return kFullScreenChildren;
}

void LocalAdView::Read(engine::FieldReader& fields) {
    std::string name;
    // A missing field leaves the format as it was; an unknown name is reported as an error.
    if (!fields.Read("format", name)) return;
    if (name == "Banner") format_ = Format::BANNER;
    else if (name == "Interstitial") format_ = Format::INTERSTITIAL;
    else if (name == "Rewarded") format_ = Format::REWARDED;
    else fields.Fail("format", "is not Banner, Interstitial or Rewarded");
}

void LocalAdView::Awake() { Bind(); }

void LocalAdView::Bind() {
    engine::GameObject& root = gameObject();
    // Checking that the children exist first lets the error name the missing path, before their
    // component types are looked at.
    for (std::string_view path : BoundChildren(format_))
        if (!ChildAt(&root, path)) throw engine::AssetError(root.name(), std::string(path), "the ad view has no such child");
    if (format_ == Format::BANNER) {
        engine::Button* strip = ButtonAt(root, kStrip);
        if (!strip) throw engine::AssetError(root.name(), std::string(kStrip), "is not a button");
        // Handlers are added here and not in Attach, where each further ad would add another and
        // one click would be reported several times.
        strip->onClick.Add([this] { OnStripClick(); });
        return;
    }
    engine::Button* close = ButtonAt(root, kClose);
    countdown = ComponentAt<engine::Label>(&root, kCountdown);
    // Mask must be a button too, although no click handler is added to it here.
    if (!close || !ButtonAt(root, kMask) || !countdown)
        throw engine::AssetError(root.name(), "", "a full-screen ad needs the buttons Mask and Close and the label Countdown");
    close->onClick.Add([this] { OnCloseClick(); });
    closeObject = close->gameObject().handle();
}

void LocalAdView::Attach(AdViewListener* newListener, int id, float seconds) {
    listener = newListener;
    adId = id;
    remaining = std::max(seconds, 0.0f);
    paid = false;
    // No countdown gives -1, so the call to ShowCountdown below refreshes the label and button
    // even if the last ad ended on the same number.
    shownSeconds = -1;
    if (format_ != Format::BANNER) HoldBackKey();
    ShowCountdown();
}

void LocalAdView::Update() {
    if (format_ == Format::BANNER) return;
    HoldBackKey();
    if (remaining > 0.0f) {
        // Unscaled time, since a full-screen ad sets the game's time scale to 0 and scaled time
        // would stand still.
        remaining -= engine::Time::unscaledDeltaTime();
        ShowCountdown();
    }
    // Read after the countdown, so in the frame where the time runs out the reward is reported
    // before the close.
    if (engine::Input::GetBackKeyDown()) OnCloseClick();  // as the close button, when it is up
}

void LocalAdView::HoldBackKey() {
    if (!FormManager::HasInstance()) return;
    float& delay = FormManager::Instance().escapeDelay;
    // Taking the larger value leaves a longer delay already set as it is.
    delay = std::max(delay, FormManager::kEscapeDelay);
}

void LocalAdView::ShowCountdown() {
    if (format_ == Format::BANNER) return;
    // Rounded up, so 2.1 shows 3 and 0.4 still shows 1; 0 means that the time is really over.
    int seconds = remaining > 0.0f ? static_cast<int>(std::ceil(remaining)) : 0;
    // Called every frame while time remains, but the text is built again only when the whole
    // second changes.
    if (seconds != shownSeconds) {
        shownSeconds = seconds;
        engine::Label* label = countdown.Get();
        if (format_ == Format::INTERSTITIAL) {
            // An interstitial swaps its label for the close button at 0, whereas a rewarded video
            // keeps the label and changes its text.
            if (label) label->gameObject().SetActive(seconds > 0);
            if (label && seconds > 0) label->SetText(CountdownText(kCloseInKey, seconds));
            if (engine::GameObject* close = closeObject.Get()) close->SetActive(seconds == 0);
        } else if (label) {
            if (seconds > 0) label->SetText(CountdownText(kRewardInKey, seconds));
            else label->SetText(engine::Localization::Get(kRewardEarnedKey));
        }
    }
    if (format_ == Format::REWARDED && seconds == 0 && !paid) {
        // Set before the listener is called, so one attachment reports its reward at most once.
        paid = true;
        if (listener) listener->RewardEarned(adId);
    }
}

// The translated text is looked up again only when the key or language changes. The result refers
// to a member that the next call overwrites.
const std::string& LocalAdView::CountdownText(const char* key, int seconds) {
    if (shapeKey_ != key || shapeLanguage_ != engine::Localization::language()) {
        shapeKey_ = key;
        shapeLanguage_ = engine::Localization::language();
        shapeText_ = engine::Localization::Get(key);
    }
    char number[16];
    auto [end, error] = std::to_chars(number, number + sizeof number, seconds);
    std::string_view digits(number, error == std::errc{} ? static_cast<std::size_t>(end - number) : 0);
    countdownText_.clear();
    if (std::size_t at = shapeText_.find("{0}"); at != std::string::npos) {
        // Skips the three characters of the placeholder: "Wait {0} s" with 5 becomes "Wait 5 s".
        // Only the first placeholder is filled.
        countdownText_.append(shapeText_, 0, at).append(digits).append(shapeText_, at + 3);
    } else {
        // A translation without the placeholder still shows the number, after a space: "Wait"
        // becomes "Wait 5".
        countdownText_.append(shapeText_).append(" ").append(digits);
    }
    return countdownText_;
}

void LocalAdView::OnStripClick() {
    if (listener) listener->ViewTapped(adId);
}

void LocalAdView::OnCloseClick() {
    // A rewarded video is let through early: it closes, and with time remaining no reward has been
    // reported.
    if (format_ == Format::INTERSTITIAL && remaining > 0.0f) return;  // the button is not up yet
    if (listener) listener->ViewClosed(adId);
}

}  // namespace contrail

#pragma once
// What the game asks of an advertising network: banner views, interstitials and rewarded videos that
// are created with a unit id, loaded, shown and released, and that report what happens to them
// (loaded, failed to load, opening, closed, failed to show, earned reward, leaving the application).
// LocalAdClient is the stand-in that runs without a network; a real network's SDK takes its place by
// implementing these classes. Events reach the callbacks on the main thread, from the client's Update
// (once a frame), never from inside the call that caused them.

#include <functional>
#include <memory>
#include <string>

namespace contrail {

struct AdError {
    std::string message;  // the network's reason, for the log
};

struct AdReward {
    std::string type;     // the reward's name as the network knows it
    double amount = 0.0;  // the network's amount (the game grants its own rewards)
};

// What an ad reports. Any of them may be empty.
struct AdCallbacks {
    std::function<void()> loaded;
    std::function<void(const AdError&)> failedToLoad;
    std::function<void()> opening;  // a full-screen ad came up, or a banner was tapped and its ad opens
    std::function<void()> closed;   // the ad's full-screen content went away
    std::function<void(const AdError&)> failedToShow;
    std::function<void(const AdReward&)> earnedReward;  // a rewarded video was watched to the end
    std::function<void()> leavingApplication;           // the ad sends the player elsewhere
};

// Banner size in UI units; a width of 0 is the full width of the screen.
struct AdSize {
    int width = 320;
    int height = 50;
};
enum class AdPosition { Top, Bottom };

// One ad of the network. Releasing the object releases the ad and takes its view off the screen.
class Ad {
public:
    virtual ~Ad() = default;
    // Starts loading; the outcome arrives as loaded or failedToLoad.
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the ad: a full-screen ad reports opening (or failedToShow); a banner appears once loaded.
    virtual void Show() = 0;
};

class BannerView : public Ad {
public:
    virtual void Hide() = 0;
    // The banner is on screen now.
    virtual bool IsVisible() const = 0;
};

class AdClient {
public:
    virtual ~AdClient() = default;
    // Once, before the first ad, with the application's advertising id.
    virtual void Initialize(const std::string& appId) = 0;
    // A banner view shows itself when it has loaded unless it was hidden. It stands margin UI units
    // in from its edge of the screen (0: against the edge).
    virtual std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position, int margin,
                                                         AdCallbacks callbacks) = 0;
    virtual std::unique_ptr<Ad> CreateInterstitial(const std::string& unitId, AdCallbacks callbacks) = 0;
    virtual std::unique_ptr<Ad> CreateRewarded(const std::string& unitId, AdCallbacks callbacks) = 0;
    // Once a frame on the main thread: the events that are due reach their callbacks.
    virtual void Update() = 0;
};

}  // namespace contrail

#pragma once
// The ad network's stand-in: no network, ads are made up on the spot. A load ends after
// "ads.loadSeconds" of real time, as a success or, with "ads.load" set to "fail", as a failure; a show
// fails when "ads.show" is "fail". A loaded banner is a house-ad strip (the full width x 50 at the
// top, or a 300 x 250 rectangle for the larger size), an interstitial a full-screen overlay whose
// close button comes after "ads.interstitialCloseSeconds", and a rewarded video a full-screen overlay
// that pays when "ads.rewardSeconds" have passed and can be closed earlier without pay. The views are
// templates under the current UI root, each with its own panel above every form. Events are queued
// and reach the callbacks from Update, in the order they happened.

#include <memory>
#include <string>
#include <vector>

#include "ads/AdClient.h"
#include "ads/LocalAdView.h"
#include "engine/scene/ObjectHandle.h"

namespace engine {
class GameObject;
}

namespace contrail {

class LocalAdClient : public AdClient, public AdViewListener {
public:
    static constexpr const char* kBannerTemplate = "Prefab/GameObject/Ads/AdBanner";
    static constexpr const char* kRectangleTemplate = "Prefab/GameObject/Ads/AdRectangle";
    static constexpr const char* kInterstitialTemplate = "Prefab/GameObject/Ads/AdInterstitial";
    static constexpr const char* kRewardedTemplate = "Prefab/GameObject/Ads/AdRewarded";
    // Each view's template and the kind of view it holds (which says the children it binds).
    struct ViewTemplate {
        const char* path;
        LocalAdView::Format format;
    };
    static constexpr ViewTemplate kViews[4] = {{kBannerTemplate, LocalAdView::Format::BANNER},
                                               {kRectangleTemplate, LocalAdView::Format::BANNER},
                                               {kInterstitialTemplate, LocalAdView::Format::INTERSTITIAL},
                                               {kRewardedTemplate, LocalAdView::Format::REWARDED}};
    // Banners at least this tall are drawn as the rectangle.
    static constexpr int kRectangleHeight = 250;

    LocalAdClient();
    ~LocalAdClient() override;

    void Initialize(const std::string& appId) override;
    std::unique_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size, AdPosition position, int margin,
                                                 AdCallbacks callbacks) override;
    std::unique_ptr<Ad> CreateInterstitial(const std::string& unitId, AdCallbacks callbacks) override;
    std::unique_ptr<Ad> CreateRewarded(const std::string& unitId, AdCallbacks callbacks) override;
    void Update() override;

    // The full-screen ad on screen (its view's root), or null.
    engine::GameObject* FullScreenView() const;
    // The views of the banners that are on screen now.
    std::vector<engine::GameObject*> VisibleBannerViews() const;
    const std::string& AppId() const { return appId; }

    // What the player does with a view.
    void ViewTapped(int adId) override;
    void ViewClosed(int adId) override;
    void RewardEarned(int adId) override;

    // For the ad objects handed out.
    enum class Format { BANNER, INTERSTITIAL, REWARDED };
    void Load(int adId);
    bool IsLoaded(int adId) const;
    void Show(int adId);
    void Hide(int adId);
    bool IsVisible(int adId) const;
    void Release(int adId);

private:
    enum class State { IDLE, LOADING, LOADED, FAILED, SHOWING, DONE };
    enum class EventKind { LOADED, FAILED_TO_LOAD, OPENING, CLOSED, FAILED_TO_SHOW, EARNED_REWARD, LEAVING };
    struct Entry {
        int id = 0;
        Format format = Format::BANNER;
        std::string unitId;
        AdSize size;
        AdPosition position = AdPosition::Top;
        int margin = 0;  // a banner's distance from its edge of the screen, in UI units
        std::shared_ptr<AdCallbacks> callbacks;  // kept alive by a delivery while a callback runs
        State state = State::IDLE;
        double loadDoneAt = 0.0;     // real time at which a load ends
        bool loadFails = false;      // the load in progress ends in failure
        bool hidden = false;         // a banner was asked to stay off screen
        engine::ObjectHandle view;   // the view's root on screen
    };
    struct Pending {
        int id;
        EventKind kind;
        const char* message = "";  // the reason of a failure
    };

    int Create(Format format, const std::string& unitId, AdSize size, AdPosition position, AdCallbacks callbacks);
    Entry* Find(int adId);
    const Entry* Find(int adId) const;
    void Queue(int adId, EventKind kind) { pending.push_back({adId, kind}); }
    void FinishLoads();
    void Deliver(const Pending& event);
    // Puts the ad's view on screen (under the current UI root); false when there is no UI to put it in.
    bool MakeView(Entry& entry);
    void DropView(Entry& entry);
    void CloseFullScreen(Entry& entry);
    // Empties the spare callbacks no delivery holds, so that nothing they hold outlives its ad.
    void EmptySpareCallbacks();
    // The slot of the kept full-screen view of a format, or null (banners are not kept).
    engine::ObjectHandle* Spare(Format format);

    std::string appId;
    std::vector<Entry> entries;      // the live ads
    std::vector<Entry> spares;       // released entries (their text's room), taken up again by the next ads
    // Callbacks of released ads, emptied once no delivery holds them, and filled again by the next ads.
    std::vector<std::shared_ptr<AdCallbacks>> spareCallbacks;
    std::vector<Pending> pending;    // events waiting for the next Update
    std::vector<Pending> delivering; // the events of the Update in progress
    int lastId = 0;
    // Full-screen views kept hidden once their ad is gone, one per format, shown again by the next ad
    // of that format: a show then builds nothing.
    engine::ObjectHandle spareInterstitial;
    engine::ObjectHandle spareRewarded;
};

}  // namespace contrail

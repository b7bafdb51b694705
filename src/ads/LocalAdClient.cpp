/*
 * Keeps a table of made-up ads, each known by an id, and takes them through loading, showing and
 * closing without a network. The ad objects handed out hold just the client and an id, so each
 * call on them looks the entry up again, and the client must outlive them because their
 * destructors call Release. State changes take effect at once, but the matching events go into a
 * queue that Update empties, so Load and Show return before their callbacks run. Views report
 * taps, closes and earned rewards back by the same id. Entries, callbacks and full-screen views of
 * released ads are kept and used again.
 */
#include "ads/LocalAdClient.h"

#include <algorithm>

#include "engine/core/BlockPool.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "engine/storage/Settings.h"
#include "engine/widgets/UIAnchor.h"
#include "engine/widgets/UIRoot.h"
#include "ui/FormManager.h"

namespace contrail {

namespace {
// What the stand-in's failures say.
constexpr const char* kNoFill = "no ad to fill the request (ads.load is fail)";
constexpr const char* kNotReady = "the ad has not loaded";
constexpr const char* kShowRefused = "the ad could not be shown (ads.show is fail)";
constexpr const char* kNoScreen = "there is no UI root to show the ad in";

// The ad objects handed out: a new interstitial follows every one shown, so they are made in a few
// kept blocks rather than on the heap.
constinit engine::BlockPool<32, 8> adBlocks;

// A handle on one entry of the client. Destroying it is what ends the ad: Release drops the entry,
// its view and its callbacks.
class LocalAd : public Ad {
public:
    LocalAd(LocalAdClient& client, int id) : client(client), id(id) {}
    ~LocalAd() override { client.Release(id); }
    static void* operator new(std::size_t size) { return adBlocks.Take(size); }
    // The base class has a virtual destructor, so deleting through a pointer to Ad still ends up
    // here and the block returns to the pool it came from.
    static void operator delete(void* p) noexcept { adBlocks.Give(p); }
    void Load() override { client.Load(id); }
    bool IsLoaded() const override { return client.IsLoaded(id); }
    void Show() override { client.Show(id); }

private:
    LocalAdClient& client;
    int id;
};

// The banner's handle works like LocalAd and adds hiding and visibility, which the client keeps
// per entry.
class LocalBannerView : public BannerView {
public:
    LocalBannerView(LocalAdClient& client, int id) : client(client), id(id) {}
    ~LocalBannerView() override { client.Release(id); }
    static void* operator new(std::size_t size) { return adBlocks.Take(size); }
    static void operator delete(void* p) noexcept { adBlocks.Give(p); }
    void Load() override { client.Load(id); }
    bool IsLoaded() const override { return client.IsLoaded(id); }
    void Show() override { client.Show(id); }
    void Hide() override { client.Hide(id); }
    bool IsVisible() const override { return client.IsVisible(id); }

private:
    LocalAdClient& client;
    int id;
};

// Both classes take their blocks from the same pool, so a field added to either one has to fit
// too.
static_assert(sizeof(LocalAd) <= decltype(adBlocks)::kBlockSize && sizeof(LocalBannerView) <= decltype(adBlocks)::kBlockSize,
              "the ad objects fit their blocks");

// Prefers the root of the form manager in use and falls back to a search by name when there is no
// manager or it has no root. Without a world the result is null, which MakeView turns into a
// failure.
engine::GameObject* UiRootObject() {
    if (!engine::World::Current()) return nullptr;
    if (FormManager::HasInstance())
        if (engine::UIRoot* root = FormManager::Instance().CurrentUIRoot()) return &root->gameObject();
    return engine::World::Current()->Find("UI Root");
}
}  // namespace

LocalAdClient::LocalAdClient() {
    // Starting room to spare later allocations, not limits: the vectors still grow past these
    // sizes.
    pending.reserve(16);
    delivering.reserve(16);
    entries.reserve(8);
    spares.reserve(8);
    spareCallbacks.reserve(8);
}

LocalAdClient::~LocalAdClient() {
    // Ads still live at this point go through DropView so that their views are detached from this
    // client before it is gone.
    for (Entry& entry : entries) DropView(entry);
}

void LocalAdClient::Initialize(const std::string& id) {
    appId = id;
    engine::Log::Debug("Ads: the local ad client is ready");
}

// Ids count up from 1 and are not handed out again when an entry is reused, so an event still
// queued for a released ad finds no entry instead of reaching its successor. The id is returned
// rather than a pointer because the vector may move its entries as it grows.
int LocalAdClient::Create(Format format, const std::string& unitId, AdSize size, AdPosition position, AdCallbacks callbacks) {
    // A released entry is taken up again with the room of its text, and released callbacks that no
    // delivery holds any more with theirs; only when there are none is anything new made.
    Entry entry;
    if (!spares.empty()) {
        entry = std::move(spares.back());
        spares.pop_back();
    }
    entry.id = ++lastId;
    entry.format = format;
    entry.unitId = unitId;
    entry.size = size;
    entry.position = position;
    // A count of 1 means that just the spare list owns the callbacks. While Deliver runs one of
    // them its own copy makes the count 2, and filling them again then would destroy the function
    // being executed.
    auto idle = std::find_if(spareCallbacks.begin(), spareCallbacks.end(), [](const auto& calls) { return calls.use_count() == 1; });
    if (idle != spareCallbacks.end()) {
        entry.callbacks = std::move(*idle);
        spareCallbacks.erase(idle);
        *entry.callbacks = std::move(callbacks);
    } else {
        entry.callbacks = std::make_shared<AdCallbacks>(std::move(callbacks));
    }
    entries.push_back(std::move(entry));
    return lastId;
}

std::unique_ptr<BannerView> LocalAdClient::CreateBannerView(const std::string& unitId, AdSize size, AdPosition position, int margin,
                                                            AdCallbacks callbacks) {
    const int id = Create(Format::BANNER, unitId, size, position, std::move(callbacks));
    // The entry was added a line earlier, so the lookup finds it. Full-screen ads keep the default
    // margin of 0.
    Find(id)->margin = margin;
    return std::make_unique<LocalBannerView>(*this, id);
}

std::unique_ptr<Ad> LocalAdClient::CreateInterstitial(const std::string& unitId, AdCallbacks callbacks) {
    return std::make_unique<LocalAd>(*this, Create(Format::INTERSTITIAL, unitId, {}, AdPosition::Top, std::move(callbacks)));
}

std::unique_ptr<Ad> LocalAdClient::CreateRewarded(const std::string& unitId, AdCallbacks callbacks) {
    return std::make_unique<LocalAd>(*this, Create(Format::REWARDED, unitId, {}, AdPosition::Top, std::move(callbacks)));
}

// The pointer holds only until an entry is added or erased, since both can move the others. Null
// means that the ad has been released.
LocalAdClient::Entry* LocalAdClient::Find(int adId) {
    auto it = std::find_if(entries.begin(), entries.end(), [adId](const Entry& e) { return e.id == adId; });
    return it == entries.end() ? nullptr : &*it;
}

const LocalAdClient::Entry* LocalAdClient::Find(int adId) const { return const_cast<LocalAdClient*>(this)->Find(adId); }

void LocalAdClient::Load(int adId) {
    Entry* entry = Find(adId);
    // A repeated request does not restart a load under way, nor disturb an ad on screen. An ad
    // that has failed or been closed may load again.
    if (!entry || entry->state == State::LOADING || entry->state == State::SHOWING) return;
    entry->state = State::LOADING;
    // Real time, so a load also ends while the game is frozen. With the default 1.5, a load begun
    // at 10.0 ends in the first Update at or after 11.5; a negative setting counts as 0.
    entry->loadDoneAt = engine::Time::unscaledTime() + std::max(0.0, engine::Settings::Number("ads.loadSeconds", 1.5));
    // The outcome is settled when the load starts; changing the setting meanwhile affects the next
    // load.
    entry->loadFails = engine::Settings::Text("ads.load", "ok") == "fail";
}

bool LocalAdClient::IsLoaded(int adId) const {
    const Entry* entry = Find(adId);
    return entry && entry->state == State::LOADED;
}

void LocalAdClient::Show(int adId) {
    Entry* entry = Find(adId);
    if (!entry) return;
    if (entry->format == Format::BANNER) {
        // A banner not loaded yet just loses its hidden mark here, and FinishLoads makes its view
        // later. One that has a view gets it switched on again.
        entry->hidden = false;
        if (engine::GameObject* view = entry->view.Get()) view->SetActive(true);
        else if (entry->state == State::LOADED) MakeView(*entry);
        return;
    }
    const char* refusal = nullptr;
    // MakeView comes last because it puts a view on screen, which must not happen for an ad
    // refused for another reason.
    if (entry->state != State::LOADED) refusal = kNotReady;
    else if (engine::Settings::Text("ads.show", "ok") == "fail") refusal = kShowRefused;
    else if (!MakeView(*entry)) refusal = kNoScreen;
    if (refusal) {
        // Pushed directly because Queue carries no message. The state is left alone, so a loaded
        // ad that was refused can be shown again.
        pending.push_back({adId, EventKind::FAILED_TO_SHOW, refusal});
        return;
    }
    entry->state = State::SHOWING;
    Queue(adId, EventKind::OPENING);
}

void LocalAdClient::Hide(int adId) {
    Entry* entry = Find(adId);
    if (!entry || entry->format != Format::BANNER) return;
    // The mark matters even without a view: it stops FinishLoads from putting the banner up when
    // its load ends. The loaded event is still sent.
    entry->hidden = true;
    if (engine::GameObject* view = entry->view.Get()) view->SetActive(false);
}

bool LocalAdClient::IsVisible(int adId) const {
    const Entry* entry = Find(adId);
    engine::GameObject* view = entry ? entry->view.Get() : nullptr;
    // A view that is active itself but sits under an inactive parent counts as not visible.
    return view && view->activeInHierarchy();
}

void LocalAdClient::Release(int adId) {
    Entry* entry = Find(adId);
    if (!entry) return;
    DropView(*entry);
    // Kept for the next ad, the callbacks apart: a delivery in progress may still be running them.
    Entry spare;
    // Only the text moves over; every other field of the spare keeps its default, so the next ad
    // starts idle, not hidden and with no margin.
    spare.unitId = std::move(entry->unitId);
    if (entry->callbacks) spareCallbacks.push_back(std::move(entry->callbacks));
    // Erasing shifts the later entries down, so `entry` must not be used after this.
    entries.erase(entries.begin() + (entry - entries.data()));
    spares.push_back(std::move(spare));
    // Frees what the callbacks captured right away, unless one of them is running now; Update then
    // does it after the delivery.
    EmptySpareCallbacks();
}

void LocalAdClient::EmptySpareCallbacks() {
    for (const std::shared_ptr<AdCallbacks>& calls : spareCallbacks)
        if (calls.use_count() == 1) *calls = {};
}

void LocalAdClient::ViewTapped(int adId) {
    Entry* entry = Find(adId);
    if (!entry || entry->format != Format::BANNER) return;
    // The house ad "opens" and sends the player away; coming back closes it.
    Queue(adId, EventKind::OPENING);
    Queue(adId, EventKind::LEAVING);
    Queue(adId, EventKind::CLOSED);
}

void LocalAdClient::ViewClosed(int adId) {
    // Closing moves the ad on to DONE, so a second close of the same view queues nothing.
    if (Entry* entry = Find(adId); entry && entry->state == State::SHOWING) CloseFullScreen(*entry);
}

void LocalAdClient::RewardEarned(int adId) {
    // The event takes its place in the queue ahead of a later CLOSED, so the reward is delivered
    // before the close.
    if (Entry* entry = Find(adId); entry && entry->state == State::SHOWING && entry->format == Format::REWARDED)
        Queue(adId, EventKind::EARNED_REWARD);
}

void LocalAdClient::CloseFullScreen(Entry& entry) {
    // The view leaves the screen at once, while the slot hears of it from Update.
    DropView(entry);
    entry.state = State::DONE;
    Queue(entry.id, EventKind::CLOSED);
}

void LocalAdClient::Update() {
    // Loads are finished first so that their events go out in this same Update.
    FinishLoads();
    if (pending.empty()) return;
    delivering.swap(pending);  // events raised by the callbacks wait for the next Update
    // Callbacks may create, show or release ads here: new events go to `pending`, which leaves the
    // vector being walked unchanged.
    for (const Pending& event : delivering) Deliver(event);
    delivering.clear();
    EmptySpareCallbacks();  // those of the ads released by their own callbacks
}

void LocalAdClient::FinishLoads() {
    double now = engine::Time::unscaledTime();
    for (Entry& entry : entries) {
        if (entry.state != State::LOADING || now < entry.loadDoneAt) continue;
        if (entry.loadFails) {
            entry.state = State::FAILED;
            pending.push_back({entry.id, EventKind::FAILED_TO_LOAD, kNoFill});
            continue;
        }
        entry.state = State::LOADED;
        // A banner appears by itself once loaded, without a call to Show. If there is no UI root
        // it still counts as loaded, and a later Show tries again.
        if (entry.format == Format::BANNER && !entry.hidden) MakeView(entry);
        Queue(entry.id, EventKind::LOADED);
    }
}

void LocalAdClient::Deliver(const Pending& event) {
    Entry* entry = Find(event.id);
    if (!entry) return;  // released meanwhile
    std::shared_ptr<AdCallbacks> calls = entry->callbacks;  // the ad may be released by its own callback
    // Callbacks left empty are skipped, and the message is passed on for the two failures alone.
    switch (event.kind) {
        case EventKind::LOADED: if (calls->loaded) calls->loaded(); break;
        case EventKind::FAILED_TO_LOAD: if (calls->failedToLoad) calls->failedToLoad(AdError{event.message}); break;
        case EventKind::OPENING: if (calls->opening) calls->opening(); break;
        case EventKind::CLOSED: if (calls->closed) calls->closed(); break;
        case EventKind::FAILED_TO_SHOW: if (calls->failedToShow) calls->failedToShow(AdError{event.message}); break;
        case EventKind::EARNED_REWARD: if (calls->earnedReward) calls->earnedReward(AdReward{"Reward", 1.0}); break;
        case EventKind::LEAVING: if (calls->leavingApplication) calls->leavingApplication(); break;
    }
}

bool LocalAdClient::MakeView(Entry& entry) {
    engine::GameObject* parent = UiRootObject();
    if (!parent) {
        engine::Log::Debug("Ads: no UI root to show an ad in");
        return false;
    }
    const char* path = kBannerTemplate;
    if (entry.format == Format::INTERSTITIAL) path = kInterstitialTemplate;
    else if (entry.format == Format::REWARDED) path = kRewardedTemplate;
    else if (entry.size.height >= kRectangleHeight) path = kRectangleTemplate;
    engine::GameObject* view = nullptr;
    // The slot is emptied before the kept view is looked at, so a view belongs either to the slot
    // or to an ad, not to both.
    if (engine::ObjectHandle* spare = Spare(entry.format)) {
        engine::GameObject* kept = spare->Get();
        *spare = {};
        if (kept && !kept->isDestroyed() && kept->parent() == parent) {
            view = kept;
            view->SetActive(true);
        } else if (kept && !kept->isDestroyed()) {
            engine::Destroy(kept);  // made under another UI root
        }
    }
    if (!view) view = engine::Instantiate(path, parent);
    if (entry.format == Format::BANNER)
        if (auto* anchor = view->GetComponent<engine::UIAnchor>()) {
            // The anchor holds the banner's middle: half its height and its margin in from the edge.
            const float inward = static_cast<float>(entry.margin) + 0.5f * static_cast<float>(entry.size.height);
            const bool bottom = entry.position == AdPosition::Bottom;
            anchor->SetSide(bottom ? engine::Pivot::BOTTOM : engine::Pivot::TOP);
            anchor->SetPixelOffset({0.0f, bottom ? inward : -inward});
        }
    float seconds = 0.0f;
    if (entry.format == Format::INTERSTITIAL) seconds = static_cast<float>(engine::Settings::Number("ads.interstitialCloseSeconds", 3.0));
    if (entry.format == Format::REWARDED) seconds = static_cast<float>(engine::Settings::Number("ads.rewardSeconds", 5.0));
    // A view used again still carries the countdown of its last ad; attaching replaces its id and
    // starts the time afresh.
    if (auto* local = view->GetComponent<LocalAdView>()) local->Attach(this, entry.id, seconds);
    entry.view = view->handle();
    return true;
}

engine::GameObject* LocalAdClient::FullScreenView() const {
    for (const Entry& entry : entries)
        if (entry.format != Format::BANNER && entry.state == State::SHOWING)
            if (engine::GameObject* view = entry.view.Get()) return view;
    return nullptr;
}

std::vector<engine::GameObject*> LocalAdClient::VisibleBannerViews() const {
    std::vector<engine::GameObject*> views;
    // Goes by the views, not the load state, so hidden banners and those whose view is gone are
    // left out.
    for (const Entry& entry : entries)
        if (engine::GameObject* view = entry.view.Get(); view && entry.format == Format::BANNER && view->activeInHierarchy())
            views.push_back(view);
    return views;
}

void LocalAdClient::DropView(Entry& entry) {
    engine::GameObject* view = entry.view.Get();
    entry.view = {};
    if (!view) return;
    // Detached first, because a kept view stays in the scene after its ad has gone.
    if (auto* local = view->GetComponent<LocalAdView>()) local->Detach();
    engine::ObjectHandle* spare = Spare(entry.format);
    // One view per full-screen format is kept, if its slot is free; banners have no slot, so
    // theirs are destroyed.
    if (spare && !spare->Get() && !view->isDestroyed()) {
        view->SetActive(false);
        *spare = view->handle();
        return;
    }
    engine::Destroy(view);
}

engine::ObjectHandle* LocalAdClient::Spare(Format format) {
    if (format == Format::INTERSTITIAL) return &spareInterstitial;
    if (format == Format::REWARDED) return &spareRewarded;
    return nullptr;
}

}  // namespace contrail

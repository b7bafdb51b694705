// The local ad stand-in on its own, without a scene: ads that fail to load (chosen in the settings)
// and are replaced from their own failure callback, as the interstitial slot replaces a spent ad.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/LocalAdClient.h"
#include "engine/storage/Settings.h"

namespace contrail::test {
namespace {

class LocalAdClientAlone : public ::testing::Test {
protected:
    void SetUp() override {
        saved = engine::Settings::All();
        engine::Settings::Set("ads.loadSeconds", 0.0);
        engine::Settings::Set("ads.load", "fail");
    }
    void TearDown() override { engine::Settings::Replace(saved); }

    nlohmann::json saved;
};

// Each ad's failure drops it and asks for the next, from inside the failure's own callback: every ad
// hears only its own events, once, and what a dropped ad's callbacks held is let go.
TEST_F(LocalAdClientAlone, AdsReplacedFromTheirOwnCallbacksHearOnlyTheirOwnEvents) {
    struct Rounds {
        LocalAdClient client;
        std::unique_ptr<Ad> ad;
        std::vector<int> heard;  // the round of each ad whose failure arrived, in order
        std::shared_ptr<int> held = std::make_shared<int>(0);

        void Request(int round) {
            AdCallbacks calls;
            // The next ad is asked for before this callback has finished with its own round.
            calls.failedToLoad = [this, round](const AdError&) {
                ad.reset();  // released while this very callback runs
                Request(round + 1);
                heard.push_back(round);
            };
            if (round == 0) calls.opening = [keep = held] {};
            ad = client.CreateInterstitial("interstitial-unit-of-some-length", std::move(calls));
            ad->Load();
        }
    } rounds;
    rounds.Request(0);
    for (int frame = 0; frame < 4; ++frame) rounds.client.Update();
    EXPECT_EQ(rounds.heard, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(rounds.held.use_count(), 1) << "the first ad's callbacks are gone with it";
    rounds.ad.reset();
    rounds.client.Update();
    EXPECT_EQ(rounds.heard.size(), 4u) << "a released ad hears nothing more";
}

}  // namespace
}  // namespace contrail::test

// The first half minute of the shipped wave table as a player meets it: the autopilot flies twenty
// plays in a row, each watched from the moment its clock starts. A guided missile comes into sight
// within about three seconds, something to dodge is always near, and nearly every play lives through.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "bot/Autopilot.h"
#include "data/DataManager.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "game/PlayFieldFixture.h"
#include "game/StartMode.h"

namespace contrail::test {
namespace {

// What one play's opening showed.
struct Opening {
    float firstGuided = -1.0f;  // play clock at which a guided missile was first in sight; -1: never
    float longestQuiet = 0.0f;  // longest stretch of the clock with no threat near the view
    bool lived = true;          // the clock reached the end of the opening
};

class ShippedOpening : public PlayFieldFixture {
protected:
    static constexpr float kOpening = 30.0f;  // seconds of the play clock watched
    static constexpr int kPlays = 20;

    void SetUp() override {
        PlayFieldFixture::SetUp();
        SaveData save = DataManager::Instance().CurrentData();
        save.tutorialPlayTime = 3;  // past the beginner's gift: no flare or EMP to fall back on
        ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
        pilot.Wrap(&input_);
        engine::Input::SetSource(&pilot);
        engine::Random::Seed(7);
    }
    void TearDown() override {
        engine::Input::SetSource(&input_);
        PlayFieldFixture::TearDown();
    }
    GameNormalMode* Play() { return dynamic_cast<GameNormalMode*>(Game().CurrentGameMode().get()); }

    // A missile still under power (or an enemy fighter) inside the view grown by `ratio` (0.5: the
    // view itself; 0.75: half as much again around it, where the edge markers point at close threats).
    bool ThreatWithin(float ratio, bool guidedOnly) {
        for (EnemyMissile* m : Active<EnemyMissile>("MissilePool"))
            if (m->CurrentTime() < m->GetMissileStatus().lifeTime && Game().IsInLinePanel(ratio, m->transform().localPosition()) &&
                (!guidedOnly || m->GetMissileStatus().missileKind == MISSILE_KIND::Guided))
                return true;
        if (guidedOnly) return false;
        for (EnemyFighter* f : Active<EnemyFighter>("EnemyFighterPool"))
            if (Game().IsInLinePanel(ratio, f->transform().localPosition())) return true;
        return false;
    }

    // Waits for the autopilot to start a play and its clock to run, then watches the opening; a play
    // that lives through it is sent home, and the autopilot starts the next one from the menu.
    Opening WatchNextPlay() {
        Opening o;
        for (int frame = 0; !(Play() && Play()->Time() > 0.0f) && frame < 60 * 60; ++frame) Step();
        EXPECT_NE(Play(), nullptr) << "the autopilot started no play";
        float lastNear = 0.0f;
        for (int frame = 0; Play() && Play()->Time() < kOpening && frame < 60 * 60; ++frame) {
            Step();
            if (!Play()) break;
            const float now = Play()->Time();
            if (o.firstGuided < 0.0f && ThreatWithin(0.5f, true)) o.firstGuided = now;
            if (ThreatWithin(0.75f, false)) lastNear = now;
            o.longestQuiet = std::max(o.longestQuiet, now - lastNear);
        }
        o.lived = Play() != nullptr;
        if (o.lived) Game().ChangeGameMode(std::make_shared<StartMode>());
        return o;
    }

    bot::Autopilot pilot{bot::Autopilot::Habits{0.0f, 0.0f, 0.0f, 0.0f}};  // straight to the play
};

TEST_F(ShippedOpening, MeetsAGuidedMissileWithinSecondsAndAlwaysHasSomethingNearToDodge) {
    std::vector<float> firsts, quiets;
    int hit = 0;
    for (int play = 0; play < kPlays; ++play) {
        Opening o = WatchNextPlay();
        std::printf("play %d: first guided missile in sight at %.2f s, longest quiet %.2f s%s\n", play, o.firstGuided,
                    o.longestQuiet, o.lived ? "" : ", hit");
        firsts.push_back(o.firstGuided < 0.0f ? kOpening : o.firstGuided);
        quiets.push_back(o.longestQuiet);
        hit += !o.lived;
        // The autopilot sometimes flies one way for long, outrunning what comes from above and below.
        EXPECT_LE(o.longestQuiet, 8.0f) << "play " << play << " went quiet";
    }
    std::sort(firsts.begin(), firsts.end());
    std::sort(quiets.begin(), quiets.end());
    EXPECT_LE(firsts[kPlays / 2], 3.5f) << "the median play met its first guided missile late";
    EXPECT_LE(firsts[kPlays * 3 / 4], 7.0f) << "a quarter of the plays met their first guided missile later than this";
    EXPECT_LE(quiets[kPlays / 2], 3.5f) << "the median play had long quiet stretches";
    EXPECT_LE(hit, 2) << "plays hit within their first half minute";
}

}  // namespace
}  // namespace contrail::test

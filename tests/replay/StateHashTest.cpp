// The state hash of a real play: each thing that decides how the play goes on changes it, by as little
// as one step of a float, and putting it back gives the hash back; a sound effect, whose end waits on
// the audio device, does not change it.
#include <cmath>
#include <functional>

#include "data/DataManager.h"
#include "engine/scene/GameObject.h"
#include "items/ItemFixture.h"
#include "replay/StateHash.h"
#include "services/SoundManager.h"

namespace contrail::test {
namespace {

class StateHashOfAPlay : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        StartPlay();
        MakeJetUntouchable();
        StepSeconds(0.5f);
    }
    // One float step further along x, in the object's own position.
    static void Nudge(engine::GameObject& object, float direction) {
        engine::Vector3 p = object.transform().localPosition();
        p.x = std::nextafter(p.x, direction * 1e9f);
        object.transform().SetLocalPosition(p);
    }
    // A turn by one float step.
    static void Turn(engine::GameObject& object, float direction) {
        engine::Vector3 angles = object.transform().localEulerAngles();
        angles.z = std::nextafter(angles.z, direction * 1e9f);
        object.transform().SetLocalEulerAngles(angles);
    }
};

TEST_F(StateHashOfAPlay, EveryPartOfThePlayChangesItAndPuttingItBackRestoresIt) {
    const struct {
        const char* name;
        std::function<void()> change, undo;
    } cases[] = {
        {"the jet moves one float step", [&] { Nudge(Jet().gameObject(), 1); }, [&] { Nudge(Jet().gameObject(), -1); }},
        {"the jet turns one float step", [&] { Turn(Jet().gameObject(), 1); }, [&] { Turn(Jet().gameObject(), -1); }},
        {"the jet is asked to turn", [&] { Jet().SetDirVector({1, 0}); }, [&] { Jet().SetDirVector({0, 1}); }},
        {"the score grows", [&] { Game().SetCurrentScoreData(ScoreData::AddCoinData(Game().CurrentScoreData(), 1)); },
         [&] { Game().SetCurrentScoreData(ScoreData::AddCoinData(Game().CurrentScoreData(), -1)); }},
        {"the save record's coins change",
         [&] {
             SaveData save = DataManager::Instance().CurrentData();
             ++save.coin;
             DataManager::Instance().WriteDataJson(save);
         },
         [&] {
             SaveData save = DataManager::Instance().CurrentData();
             --save.coin;
             DataManager::Instance().WriteDataJson(save);
         }},
    };
    Jet().SetDirVector({0, 1});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint64_t before = StateHash::Compute();
        c.change();
        EXPECT_NE(StateHash::Compute(), before);
        c.undo();
        EXPECT_EQ(StateHash::Compute(), before);
    }
}

TEST_F(StateHashOfAPlay, PooledObjectsAndCarriedItemsCountButSoundEffectsDoNot) {
    std::uint64_t before = StateHash::Compute();
    SoundManager::Instance().PlayEffectSound("Flare", 1.0f, false);
    EXPECT_EQ(StateHash::Compute(), before) << "a sound effect's pooled source";

    EnemyMissile& missile = Missile(MISSILE_KIND::Straight, TrackingStatus(0.0f, 2.0f, 0.0f), {0.5f, 0.5f}, {1, 0});
    EXPECT_NE(StateHash::Compute(), before) << "a missile handed out";
    before = StateHash::Compute();
    Nudge(missile.gameObject(), 1);
    EXPECT_NE(StateHash::Compute(), before) << "a missile moved one float step";
    before = StateHash::Compute();
    Turn(missile.gameObject(), 1);
    EXPECT_NE(StateHash::Compute(), before) << "a missile turned one float step";

    before = StateHash::Compute();
    Game().AddItem("Shield");
    EXPECT_NE(StateHash::Compute(), before) << "a shield carried";
}

// A state hashes alike on every target: integers go in by their own width, lowest byte first, and a
// text's length as 64 bits (a 32-bit target's std::size_t would give it four bytes).
TEST(StateHashBytes, IntegersGoInLowestByteFirstAndATextsLengthAsEightBytes) {
    StateHash h;
    h.Add("Missile");
    h.AddValue(std::int32_t{-2});
    h.AddValue(std::uint8_t{1});
    const std::uint8_t bytes[] = {7, 0, 0, 0, 0, 0, 0, 0, 'M', 'i', 's', 's', 'i', 'l', 'e', 0xFE, 0xFF, 0xFF, 0xFF, 1};
    StateHash same;
    same.Add(bytes, sizeof bytes);
    EXPECT_EQ(h.value(), same.value());
    EXPECT_EQ(same.value(), 0xc8bf404de2aab81eull);  // FNV-1a of those bytes
}

}  // namespace
}  // namespace contrail::test

// The carried items through the real loop: shield, speed-up, fever stars, and the flare and EMP
// fired from the play's item slots, with what they write to the save.
#include <cmath>
#include <functional>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/widgets/UIRoot.h"
#include "flight/EnemyFighter.h"
#include "items/FlareEffect.h"
#include "game/StartMode.h"
#include "items/ItemFixture.h"
#include "screens/InGameMainUI.h"
#include "screens/PauseForm.h"

namespace contrail::test {
namespace {

using STRAIGHT_DIRECTION = MissileStatus::STRAIGHT_DIRECTION;

class CarriedItems : public ItemFixture {
protected:
    // A guided missile that will not reach anything for a while, at an offset from the jet.
    EnemyMissile& MissileNearJet(engine::Vector2 offset, float lifeTime = 20.0f) {
        // Twenty seconds of life is far more than these tests let pass, so a missile that is found
        // out of fuel was drained by an EMP and did not simply run out.
        return Missile(MISSILE_KIND::Guided, TrackingStatus(0.0f, 0.5f, 0.0f), JetAt() + offset, {1.0f, 0.0f}, lifeTime);
    }
    // Colliders tagged as an EMP blast that can touch something now.
    int LiveBlasts() {
        // Blasts go back to a pool and stay in the scene switched off, so the tag alone isn't
        // enough: an object counts here only while it is active together with its parents.
        int live = 0;
        for (engine::Collider* collider : world().FindObjectsOfType<engine::Collider>())
            if (collider->gameObject().CompareTag("EmpEffect") && collider->gameObject().activeInHierarchy()) ++live;
        return live;
    }
    // Objects of that name in the scene, shown or not, found by the particle system or collider on them.
    std::size_t Named(const char* name) {
        // Counts components, not objects: one that carried both a collider and a particle system
        // would count twice. That does no harm, since the result is compared with an earlier count
        // made the same way. Passing true takes in the inactive copies waiting in a pool.
        std::size_t count = 0;
        for (engine::Collider* collider : world().FindObjectsOfType<engine::Collider>(true))
            if (collider->gameObject().name() == name) ++count;
        for (engine::ParticleSystem* particles : world().FindObjectsOfType<engine::ParticleSystem>(true))
            if (particles->gameObject().name() == name) ++count;
        return count;
    }
};

// The same Shield object must survive the second pick-up, which turns into 30 points instead of a
// second item. After the hit the item is gone at once, while its film is checked one frame later,
// when it must be hidden and no longer a child of the jet.
TEST_F(CarriedItems, ASecondShieldAdds30AndLeavesOneShieldWhoseFilmGoesWithItAndServesTheNext) {
    StartPlay();
    Game().AddItem("Shield");
    auto* shield = static_cast<Shield*>(Game().Items().Find("Shield"));
    ASSERT_NE(shield, nullptr);
    engine::GameObject* film = shield->ShieldFilm();
    ASSERT_NE(film, nullptr);
    EXPECT_EQ(film->parent(), &Jet().gameObject());
    EXPECT_TRUE(film->activeInHierarchy());
    Game().AddItem("Shield");
    EXPECT_EQ(Score().MissileScore(), 30);
    EXPECT_EQ(Game().Items().size(), 1u);
    EXPECT_EQ(Game().Items().Find("Shield"), shield);
    // Calls the hit directly with no missile behind it, so the outcome depends on the shield
    // alone. Without one this call would end the play.
    Jet().HitPlayer(nullptr);  // the shield takes the hit
    EXPECT_EQ(Game().CurrentGameModeName(), "GameNormalMode");
    EXPECT_FALSE(Game().ContainsItem("Shield"));
    Step();
    EXPECT_FALSE(film->activeInHierarchy());
    EXPECT_NE(film->parent(), &Jet().gameObject());
    Game().AddItem("Shield");
    auto* next = static_cast<Shield*>(Game().Items().Find("Shield"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->ShieldFilm(), film) << "the next shield wears the same film: a pick-up builds nothing";
    EXPECT_EQ(film->parent(), &Jet().gameObject());
    EXPECT_TRUE(film->activeInHierarchy());
}

// One of the three saved shields is spent at the start, so the file must say 2. CurrentData is
// copied and changed here, so the copy has to be written back before the play starts.
TEST_F(CarriedItems, ASavedShieldIsPutInEffectWhenTheControlsComeUpAndLeavesTheSave) {
    SaveData save = DataManager::Instance().CurrentData();
    save.shield = 3;
    ASSERT_TRUE(DataManager::Instance().WriteDataJson(save));
    StartPlay();
    EXPECT_TRUE(Game().ContainsItem("Shield"));
    EXPECT_NE(SaveFileText().find("\"shield\":2"), std::string::npos) << SaveFileText();
}

// Tells a restarted timer from the other possibilities. The second pick-up comes at 6 s, so the
// effect must last until 13 s: still there at 12.9 s, gone at 13.1 s. An ignored pick-up would end
// it at 7 s, added times at 14 s.
TEST_F(CarriedItems, ASpeedUpPickedUpAgainAtSixSecondsLastsSevenMore) {
    StartPlay();
    MakeJetUntouchable();
    const float base = Jet().BasicStatus().moveSpeed;
    Game().AddItem("SpeedUp");
    // The jet's current speed is read after a physics step, both here and once the item has run
    // out, so that the change has reached its status.
    PhysicsStep();
    EXPECT_FLOAT_EQ(Jet().FighterStatusNow().moveSpeed, base * 1.5f);
    StepSeconds(6.0f);
    Game().AddItem("SpeedUp");
    StepSeconds(6.9f);
    EXPECT_TRUE(Game().ContainsItem("SpeedUp")) << "12.9 s after the first pick-up";
    StepSeconds(0.2f);
    EXPECT_FALSE(Game().ContainsItem("SpeedUp"));
    PhysicsStep();
    EXPECT_FLOAT_EQ(Jet().FighterStatusNow().moveSpeed, base);
}

TEST_F(CarriedItems, TheFifthFeverStarStartsAFeverAndTheSixthCountsFromOne) {
    StartPlay();
    for (int star = 1; star <= 5; ++star) {
        // Checked before each star is added, so the last pass proves that four stars are not
        // enough.
        EXPECT_EQ(Jet().fighterState(), PlayerFighter::PLAYER_STATE::IDLE) << star;
        Game().AddItem("FeverItem");
        Step();
    }
    EXPECT_EQ(Jet().fighterState(), PlayerFighter::PLAYER_STATE::FEVER);
    Step();  // the item walk after the one that started the fever drops it
    EXPECT_FALSE(Game().ContainsItem("FeverItem"));
    Game().AddItem("FeverItem");
    EXPECT_EQ(static_cast<FeverItem*>(Game().Items().Find("FeverItem"))->itemCount, 1);
}

// Every fever start booms at the jet with the one copy the scene made up front: no object is made for it.
TEST_F(CarriedItems, EachFeverStartBoomsWithThePooledCopyWhichGoesBackAfterASecond) {
    StartPlay();
    MakeJetUntouchable();
    ObjectPool& booms = Pool(PlayerFighter::kSonicBoomPool);
    // Taken before the first boom. If a fever start added an object under the main root, the count
    // at the end would differ.
    const std::size_t rootChildren = Game().MainRoot()->gameObject().children().size();
    engine::GameObject* first = nullptr;
    for (int fever = 0; fever < 3; ++fever) {
        Jet().StartFever();
        ASSERT_EQ(booms.activeCount(), 1u) << fever;
        engine::GameObject* boom = booms.parentObject()->children().front();
        if (!first) first = boom;
        EXPECT_EQ(boom, first) << "a new boom at fever " << fever;
        EXPECT_TRUE(boom->activeSelf());
        EXPECT_EQ(boom->transform().position().XY(), JetAt());
        // Waits just past the boom's time, so the copy is back in the pool before the next fever
        // asks for it. An overlap would need a second copy and break the capacity of 1 checked at
        // the end.
        StepSeconds(PlayerFighter::kSonicBoomSeconds + 0.05f);
        EXPECT_EQ(booms.activeCount(), 0u) << fever;
        EXPECT_FALSE(boom->activeSelf());
        // Ends the fever by hand, so each round starts one from the normal state.
        Jet().EndFever();
    }
    EXPECT_EQ(booms.capacity(), 1);
    EXPECT_EQ(Game().MainRoot()->gameObject().children().size(), rootChildren);
}

TEST_F(CarriedItems, AFlareSpendsOneOnDiskAndItsDecoyBehindTheJetExplodesWhatTouchesItForThreeSeconds) {
    SetCounts(2, 0);
    StartPlay();
    MakeJetUntouchable();
    // Slot 0 holds the flare and slot 1 the EMP, in the order in which SetCounts takes their
    // numbers.
    Item* flare = Mode().FixedItem(0);
    ASSERT_NE(flare, nullptr);
    EXPECT_EQ(flare->usageCount, 2);
    flare->ActiveItem();  // the button press
    EXPECT_EQ(flare->usageCount, 1);
    EXPECT_NE(SaveFileText().find("\"flare\":1"), std::string::npos) << SaveFileText();
    // Read before the frame that launches the decoy, because the distance checked below lies along
    // the heading the jet has now.
    float heading = Jet().transform().rotationZ() * engine::kDeg2Rad;
    Step();  // the next item pass launches the decoy
    ASSERT_EQ(Active<FlareEffect>("FlareEffect").size(), 1u);
    // The decoy starts where the jet is, so its first position stands for the jet's in the same
    // local units. One frame later it must be 70 behind: for a heading of 0 degrees that is (-70,
    // 0), for 90 degrees (0, -70).
    engine::Vector3 launched = Active<FlareEffect>("FlareEffect").front()->transform().localPosition();
    Step();  // and it drops back when it starts
    FlareEffect& decoy = *Active<FlareEffect>("FlareEffect").front();
    EXPECT_FALSE(flare->enabled);
    // 70 UI units behind where the jet was, along its heading, in the play root's units.
    engine::Vector3 jet = launched;
    engine::Vector3 at = decoy.transform().localPosition();
    EXPECT_NEAR(at.x - jet.x, -std::cos(heading) * 70.0f, 0.5f);
    EXPECT_NEAR(at.y - jet.y, -std::sin(heading) * 70.0f, 0.5f);

    // Placed right on the decoy, so they touch at the next physics steps. The missile must then
    // leave play and bring 10 points.
    EnemyMissile& missile = Missile(MISSILE_KIND::Guided, TrackingStatus(0, 0.1f, 0), decoy.transform().position().XY(), {1, 0});
    int before = Score().MissileScore();
    PhysicsStep(2);
    EXPECT_FALSE(missile.PoolActive());
    EXPECT_EQ(Score().MissileScore(), before + 10);
    StepSeconds(3.05f);
    EXPECT_TRUE(Active<FlareEffect>("FlareEffect").empty()) << "burnt out after 3 s";
}

// A missile 0.3 from the jet and a fighter as close are in the blast, a missile 1.6 away is not.
// The EMP drains and brings down without exploding anything, which is why the score stays 0.
TEST_F(CarriedItems, AnEmpBlastTouchesOnlyWhatIsInItDuringItsTenthOfASecond) {
    SetCounts(0, 1);
    StartPlay();
    MakeJetUntouchable();
    EnemyMissile& nearby = MissileNearJet({0.3f, 0.0f});
    EnemyMissile& far = MissileNearJet({-1.6f, 0.0f});
    MissileData shot(MissileStatus(MISSILE_KIND::Guided, 15, STRAIGHT_DIRECTION::NONE, ""), TrackingStatus(1, 6, 50));
    Game().SpawnEnemy(EnemyData({1, 0.1f, 50}, EnemyStatus(1.0f, shot, "Enemy_Fighter", 0, 30.0f)));
    EnemyFighter& enemy = *Active<EnemyFighter>("EnemyFighterPool").back();
    enemy.transform().SetPosition({JetAt().x, JetAt().y - 0.3f, 0.0f});
    Step();
    Mode().FixedItem(1)->ActiveItem();
    auto* emp = static_cast<Emp*>(Mode().FixedItem(1));
    EXPECT_EQ(emp->usageCount, 0);
    EXPECT_NE(SaveFileText().find("\"emp\":0"), std::string::npos);
    // The blast exists as soon as the button is pressed, before any frame has run.
    ASSERT_NE(emp->Blast(), nullptr);
    PhysicsStep(2);
    // Only a few steps have passed out of 20 s of life, so a flight time at or beyond the limit
    // was set by the blast.
    EXPECT_GE(nearby.CurrentTime(), nearby.GetMissileStatus().lifeTime) << "out of fuel";
    EXPECT_TRUE(nearby.PoolActive()) << "no explosion";
    EXPECT_LT(far.CurrentTime(), far.GetMissileStatus().lifeTime);
    EXPECT_EQ(enemy.State(), EnemyFighter::FIGHTER_STATE::FALLDOWN);
    EXPECT_EQ(Score().MissileScore(), 0);

    StepSeconds(0.15f);
    EXPECT_EQ(emp->Blast(), nullptr) << "the blast is gone after 0.1 s";
    // About 0.22 from the jet, closer than the first missile was. A blast still in effect would
    // reach it, so its remaining fuel shows that there is none.
    EnemyMissile& late = MissileNearJet({0.2f, 0.1f});
    PhysicsStep(3);
    EXPECT_LT(late.CurrentTime(), late.GetMissileStatus().lifeTime);
    ASSERT_NE(emp->Particle(), nullptr);
    EXPECT_LT(engine::Vector2::Distance(emp->Particle()->transform().position().XY(), JetAt()), 1e-3f) << "the wave follows the jet";
}

// However a play ends within the blast's tenth of a second (a hit, or the pause form's restart or
// home), the blast ends with it: a missile that flies through that place later keeps its fuel.
TEST_F(CarriedItems, AnEmpBlastEndsWithAPlayThatEndsWithinItsTenthOfASecond) {
    const struct {
        const char* ending;
        std::function<void()> end;
    } endings[] = {
        {"a hit", [this] { Jet().HitPlayer(nullptr); }},
        {"pause, then restart",
         [] {
             FormManager::Instance().GetWindow<InGameMainUI>(InGameMainUI::kKey)->OnPauseEvent();
             FormManager::Instance().GetWindow<PauseForm>(PauseForm::kKey)->OnRestartEvent();
         }},
        {"pause, then home",
         [] {
             FormManager::Instance().GetWindow<InGameMainUI>(InGameMainUI::kKey)->OnPauseEvent();
             FormManager::Instance().GetWindow<PauseForm>(PauseForm::kKey)->OnHomeEvent();
         }},
    };
    for (const auto& c : endings) {
        // Each round spends its only EMP, so the count is written anew before the next play
        // starts.
        SetCounts(0, 1);
        StartPlay();
        Mode().FixedItem(1)->ActiveItem();
        engine::GameObject* blast = static_cast<Emp*>(Mode().FixedItem(1))->Blast();
        ASSERT_NE(blast, nullptr) << c.ending;
        // Kept as a value before the play ends, because the pooled blast may be moved or put away
        // by then.
        const engine::Vector2 spot = blast->transform().position().XY();
        c.end();
        StepSeconds(1.0f);
        EXPECT_EQ(LiveBlasts(), 0) << c.ending;

        // A restart has already brought up the next play, so it only needs two frames to settle.
        // The other endings leave another mode, and a new play has to be started.
        if (Game().CurrentGameModeName() != "GameNormalMode") StartPlay();
        else Step(2);
        MakeJetUntouchable();
        // Flies through the exact spot of the old blast. LiveBlasts has looked for active
        // colliders, and this checks the effect itself, which is what a player would notice.
        EnemyMissile& passing = Missile(MISSILE_KIND::Guided, TrackingStatus(0.0f, 0.5f, 0.0f), spot, {1.0f, 0.0f});
        PhysicsStep(3);
        EXPECT_FALSE(passing.IsNoFuel()) << "a blast left from before " << c.ending;
        EXPECT_LT(passing.CurrentTime(), passing.GetMissileStatus().lifeTime) << c.ending;
        // Returns to the start mode, so the next ending begins from the same state whichever way
        // this one went.
        Game().ChangeGameMode<StartMode>();
        Step();
    }
}

// The blast and the shock wave come from their pools: plays that use the EMP, one after another,
// leave no more of them in the scene than the first did.
TEST_F(CarriedItems, PlaysThatUseTheEmpBuildNoFurtherBlastsOrWaves) {
    std::size_t blasts = 0, waves = 0;
    for (int play = 0; play < 3; ++play) {
        SetCounts(0, 2);
        StartPlay();
        MakeJetUntouchable();
        Mode().FixedItem(1)->ActiveItem();
        // After 0.5 s the first blast is over but its wave is not, so the second press needs
        // another wave beside it. Each play thus asks the pools for as much as the first did.
        StepSeconds(0.5f);
        Mode().FixedItem(1)->ActiveItem();  // a second press while the first wave still spreads
        EXPECT_NE(static_cast<Emp*>(Mode().FixedItem(1))->Particle(), nullptr);
        Step();
        Game().ChangeGameMode<StartMode>();
        StepSeconds(0.2f);
        // The first play may still fill the pools, so its counts are the measure for the later
        // ones. At least one wave must be found, or a wrong name would compare 0 with 0 and pass.
        if (play == 0) {
            blasts = Named("EmpEffect");
            waves = Named("EmpParticle");
            EXPECT_GE(waves, 1u);
        }
        EXPECT_EQ(Named("EmpEffect"), blasts) << "after play " << play;
        EXPECT_EQ(Named("EmpParticle"), waves) << "after play " << play;
        EXPECT_EQ(LiveBlasts(), 0) << "after play " << play;
    }
}

TEST_F(CarriedItems, APressWithNoneLeftChangesNothingOnDiskNorInThePlay) {
    SetCounts(0, 0);
    StartPlay();
    const std::string before = SaveFileText();
    // The time of the last write shows a save that was written again with the same text, which
    // comparing the contents would miss.
    const auto written = std::filesystem::last_write_time(DataManager::Instance().FilePath());
    for (int slot : {0, 1}) {
        Item* item = Mode().FixedItem(slot);
        ASSERT_NE(item, nullptr);
        item->ActiveItem();
        EXPECT_FALSE(item->enabled);
        EXPECT_EQ(item->usageCount, 0);
    }
    StepSeconds(0.3f);
    // SaveFileText flushes the save first, so a write still waiting in the background would be on
    // disk before both this comparison and the one of the times.
    EXPECT_EQ(SaveFileText(), before);
    EXPECT_EQ(std::filesystem::last_write_time(DataManager::Instance().FilePath()), written);
    EXPECT_TRUE(Active<FlareEffect>("FlareEffect").empty());
    EXPECT_EQ(engine::FindObject("EmpEffect"), nullptr);
    EXPECT_EQ(ScoreData::ScoreCalculation(Score()), 0);
}

}  // namespace
}  // namespace contrail::test

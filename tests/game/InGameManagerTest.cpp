// The in-game manager through the real loop: what the scene start builds, mode changes, carried items,
// the sky tint, the fever missile stream and the visible area.
#include "engine/widgets/SpriteWidget.h"
#include "app/SceneManager.h"
#include "data/DataManager.h"
#include "engine/widgets/UIPanel.h"
#include "engine/widgets/UIRoot.h"
#include "game/EndMode.h"
#include "game/PlayFieldFixture.h"
#include "game/StartMode.h"
#include "services/SoundManager.h"
#include "ui/FormManager.h"

namespace contrail::test {
namespace {

// These tests drive the manager's public calls on a built scene and then look at the pools, lists,
// widgets and save record they leave behind. A mode change releases the current mode before it
// starts the next, and several tests rely on that order. Some work on the start screen, while
// those about fever and the end of a play first call StartPlay. Frames run through Step and fever
// shots through PhysicsStep, so the two must not be swapped when a count of steps matters.
class InGame : public PlayFieldFixture {};

// A mode that records its calls.
class ProbeMode : public InGameMode {
public:
    explicit ProbeMode(std::vector<std::string>& calls) : calls(calls) {}
    std::string ClassName() const override { return "ProbeMode"; }
    void Initialize() override { calls.push_back("Initialize"); }
    void Update() override {}
    void Release() override { calls.push_back("Release"); }
    std::vector<std::string>& calls;
};

TEST_F(InGame, TheSceneStartBuildsTheJetThePoolsTheSoundsAndTheStartMode) {
    EXPECT_EQ(Game().CurrentGameModeName(), "StartMode");
    EXPECT_EQ(PlayField::Current(), &Game());
    EXPECT_EQ(Jet().gameObject().parent(), &Game().MainRoot()->gameObject());
    const std::pair<const char*, int> pools[] = {
        {"MissilePool", 50}, {"EnemyFighterPool", 5}, {"SpawnStraight", 10}, {"ExplosionPool", 50}, {"FeverEffect", 1},
        {"FlareEffect", 10}, {"MissileSmoke", 50}, {"FieldItem", 5}, {"WarningUI", 50}, {"ScorePlus", 10}, {"SonicBoom", 1},
    };
    for (auto [name, copies] : pools) EXPECT_EQ(Pool(name).capacity(), copies) << name;
    engine::GameObject* uiCamera = &FormManager::Instance().CurrentCamera()->gameObject();
    // Two levels above a pool's parent object lies the root it was built under: the UI camera for
    // the warnings, the main root for the missiles.
    EXPECT_EQ(Pool("WarningUI").parentObject()->parent()->parent(), uiCamera);
    EXPECT_EQ(Pool("MissilePool").parentObject()->parent()->parent(), &Game().MainRoot()->gameObject());
    for (const char* key : {"EatItem", "BGM", "Button1", "Emp2", "Emp3", "Fighter", "Fighter2", "Explosion_Missile",
                            "Flare", "EatCoin", "Ingame", "AirEffect", "GameOverUI"})
        EXPECT_NE(SoundManager::Instance().PlayEffectSound(key, 0.0f, false), nullptr) << key;
    EXPECT_NE(FormManager::Instance().GetTemplateFromPacks("DragController"), nullptr);
    EXPECT_NE(FormManager::Instance().GetTemplateFromPacks("RbToastForm"), nullptr);
    EXPECT_EQ(Game().SpawnSpaceRange(), engine::Vector2(0.8f, 2.5f));
    EXPECT_NE(Game().RearClouds().Clouds()[1][1], nullptr);
    EXPECT_NE(Game().FrontClouds().Clouds()[2][2], nullptr);
    for (const std::string& error : errors_)  // only the forms whose classes come later
        EXPECT_NE(error.find(" is not class name"), std::string::npos) << error;
}

// The same object is both the old and the new mode, so the release must finish before the start.
// The first change writes no Release to the list, because there it is StartMode that leaves.
TEST_F(InGame, ChangingToTheSameModeReleasesItAndInitialisesItAgain) {
    std::vector<std::string> calls;
    auto probe = std::make_shared<ProbeMode>(calls);
    Game().ChangeGameMode(probe);
    Game().ChangeGameMode(probe);
    EXPECT_EQ(calls, (std::vector<std::string>{"Initialize", "Release", "Initialize"}));
    EXPECT_TRUE(LogContains("StartMode Release"));
}

TEST_F(InGame, APickUpOfAClassInEffectCallsPlusItemAndAnEndedItemIsReleasedByTheNextWalk) {
    Game().AddItem("Shield");
    // The class is already in effect, so the running item is extended through PlusItem and no
    // second one is activated.
    Game().AddItem("Shield");
    EXPECT_EQ(itemCalls, (std::vector<std::string>{"ActiveItem", "PlusItem"}));
    Game().AddItem("SpeedUp");
    EXPECT_TRUE(Game().ContainsItem("SpeedUp"));
    Game().ReleaseItem("Shield");
    EXPECT_FALSE(Game().ContainsItem("Shield"));
    // A name without an item class throws, and the items in effect stay usable: the release that
    // follows still ends SpeedUp.
    EXPECT_THROW(Game().AddItem("Nothing"), std::invalid_argument);
    Game().GameRelease();
    EXPECT_FALSE(Game().ContainsItem("SpeedUp"));
    EXPECT_EQ(itemCalls.back(), "Release");
}

TEST_F(InGame, TheSkyLosesASixthOfItsTintEachFrameBackTowardWhite) {
    engine::SpriteWidget* sky = Game().Background();
    ASSERT_NE(sky, nullptr);
    sky->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
    Step();
    // From black the red channel gains (1 - 0) / 6 in one frame. After 20 frames 1 - (5/6)^20,
    // about 0.974, is reached, just over the 0.97 checked below.
    EXPECT_NEAR(sky->color().r, 1.0f / 6.0f, 1e-4f);
    Step(19);
    EXPECT_GT(sky->color().r, 0.97f);
}

TEST_F(InGame, FeverMissilesAreThirteenStepsApartAndExplodeWhenTheFeverEnds) {
    StartPlay();
    std::vector<int> firedAt;
    std::size_t fired = 0;
    for (int step = 1; step <= 40; ++step) {
        Game().FeverSpawnMissile();  // as the jet's fever event does, once per physics step
        PhysicsStep();
        // The list grows by at most one entry between checks, so a larger size marks the step of a
        // new shot. The first comes on step 14, then 13 steps later each time.
        if (Game().FeverMissiles().size() > fired) {
            fired = Game().FeverMissiles().size();
            firedAt.push_back(step);
        }
    }
    EXPECT_EQ(firedAt, (std::vector<int>{14, 27, 40}));
    EXPECT_TRUE(Game().IsFeverOn());
    EXPECT_LT(Game().Background()->color().r, 0.5f);  // tinted toward night
    // Taken before the list is emptied. The copy belongs to its pool and still exists after the
    // explosion, so PoolActive can be asked.
    EnemyMissile* first = Game().FeverMissiles().front().missile;
    EXPECT_EQ(first->GetTrackingStatus(), TrackingStatus(5, 12, 60));
    Game().FeverMissileDestroy();
    EXPECT_FALSE(first->PoolActive());
    EXPECT_TRUE(Game().FeverMissiles().empty());
    EXPECT_FALSE(Game().IsFeverOn());
}

TEST_F(InGame, TheFeverEndLeavesAMissileThatOnlyReusesAnExplodedFeverMissilesCopy) {
    StartPlay();
    // 14 steps are just enough for the first fever missile and too few for the second.
    for (int step = 1; step <= 14; ++step) {
        Game().FeverSpawnMissile();
        PhysicsStep();
    }
    ASSERT_EQ(Game().FeverMissiles().size(), 1u);
    EnemyMissile* fever = Game().FeverMissiles().front().missile;
    fever->MissileHit();
    PhysicsStep();  // the spent copy goes back to its pool
    ASSERT_FALSE(fever->PoolActive());
    // The pool hands the last returned copy out first: an enemy's shot gets the fever missile's copy.
    EnemyMissile& shot = Missile(MISSILE_KIND::Guided, TrackingStatus(1.5f, 7.0f, 50.0f), {0.5f, 0.5f}, {1.0f, 0.0f});
    // The test means nothing unless the shot really reuses that copy, so this is asserted first.
    ASSERT_EQ(&shot, fever);
    // The address alone cannot tell the spent fever missile from the shot now using its copy; a
    // match by pointer only would explode the shot.
    Game().FeverMissileDestroy();
    EXPECT_TRUE(shot.PoolActive()) << "the shot was never a fever missile";
    EXPECT_TRUE(Game().FeverMissiles().empty());
}

TEST_F(InGame, ThePointOnTheEdgeOfTheVisibleAreaIsOutside) {
    engine::Vector3 c = Game().MainCamera()->transform().localPosition();
    engine::Vector2 half = Game().MainPanel()->GetViewSize() * 0.5f;
    EXPECT_FALSE(Game().IsInLinePanel(0.5f, {c.x + half.x, c.y, 0.0f}));
    EXPECT_FALSE(Game().IsInLinePanel(0.5f, {c.x, c.y - half.y, 0.0f}));
    EXPECT_TRUE(Game().IsInLinePanel(0.5f, {c.x + half.x - 1.0f, c.y - half.y + 1.0f, 0.0f}));
}

TEST_F(InGame, AFatalHitEndsThePlayScoresItsSecondsAndLeavingTheEndCreditsTheCoins) {
    StartPlay();
    StepThroughIntro();
    StepSeconds(2.5f);
    Game().AddMissileScore(20);
    Jet().HitPlayer(nullptr);
    EXPECT_EQ(Game().CurrentGameModeName(), "EndMode");
    EXPECT_FALSE(Jet().gameObject().activeSelf());
    ScoreData score = Game().CurrentScoreData();
    // 20 missile points plus the 2 whole seconds of 2.5, which gives (22 + 4) / 5 = 5 coins.
    EXPECT_EQ(ScoreData::ScoreCalculation(score), 22);
    EXPECT_EQ(score.CoinData(), 5);
    EXPECT_EQ(DataManager::Instance().CurrentData().score, 22);
    EXPECT_EQ(DataManager::Instance().CurrentData().playTime, 1);
    // Leaving EndMode pays the coins; the best score and the play count were written on entering
    // it.
    Game().ChangeGameMode(std::make_shared<StartMode>());
    EXPECT_EQ(DataManager::Instance().CurrentData().coin, 5);
    EXPECT_TRUE(Jet().gameObject().activeSelf());  // the tear-down brought it back, hidden
}

TEST_F(InGame, TearingTheSceneDownDuringAPlayReleasesTheModeWithoutRemakingAnyManager) {
    StartPlay();
    StepSeconds(0.5f);
    // Destroyed in the middle of a play, so the mode's release still has managers to call. Asking
    // for one through Instance() after it has gone would build it anew, which the HasInstance
    // checks would show.
    SceneManager::Instance().DestroyManager();
    EXPECT_FALSE(InGameManager::HasInstance());
    EXPECT_FALSE(SoundManager::HasInstance());
    EXPECT_FALSE(ObjectManager::HasInstance());
    EXPECT_FALSE(FormManager::HasInstance());
    EXPECT_EQ(PlayField::Current(), nullptr);
}

}  // namespace
}  // namespace contrail::test

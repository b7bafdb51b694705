// Pick-ups on the field through the real loop: where the creators put them, what a pick-up does and
// tells, and the item edge markers that stay with their item.
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIPanel.h"
#include "flight/WarningUI.h"
#include "items/ItemFixture.h"
#include "services/SoundManager.h"
#include "ui/FormManager.h"

namespace contrail::test {
namespace {

using ITEM_STATE = FieldItem::ITEM_STATE;

// Adds nothing to ItemFixture; the separate name groups these tests and leaves room for helpers of
// their own.
class FieldItems : public ItemFixture {};

TEST_F(FieldItems, EachCreatorKeepsItsItemsAwayFromTheCameraAndListsThemByKind) {
    StartPlay();
    // This empties the list but leaves the item itself on the field, so the count of 40 further
    // down starts from zero.
    Game().CurrentItemList().clear();  // the play's first pick-up
    struct Case {
        const char* name;
        float near, far;
        // A reference, so the size read after the loop includes what the creators added since the
        // table was built.
        std::vector<engine::GameObject*>& list;
    };
    // near and far bound the offset from the camera on each axis by itself, not the distance. For
    // a coin (1.2, -1.4) passes, while (0.3, 1.4) fails on x although it lies further out than 1.
    Case cases[] = {{"random", 2.0f, 3.0f, Game().CurrentItemList()},
                    {"coin", 1.0f, 1.5f, Game().CoinItemList()},
                    {"fever", 1.0f, 1.5f, Game().FeverItemList()}};
    for (Case& c : cases) {
        // No frame runs inside the loop, so all 40 samples are measured against a camera that
        // stands still.
        for (int i = 0; i < 40; ++i) {
            std::string name = c.name;
            if (name == "random") Game().CreateRandomItem({});
            else if (name == "coin") Game().CreateCoinItem({});
            else Game().CreateFeverItem();
            // Relies on the newest item handed out being the last of the active ones.
            FieldItem& item = *Active<FieldItem>("FieldItem").back();
            engine::Vector2 offset = item.transform().position().XY() - Camera();
            for (float v : {offset.x, offset.y}) {
                EXPECT_GE(std::fabs(v), c.near - 1e-4f) << c.name;
                EXPECT_LE(std::fabs(v), c.far + 1e-4f) << c.name;
            }
            ITEM_STATE kind = item.ItemState();
            // For "random" this falls through to FeverItem, but that branch accepts either of two
            // kinds and does not read it.
            ITEM_STATE want = name == "coin" ? ITEM_STATE::Coin : ITEM_STATE::FeverItem;
            if (name == "random") {
                EXPECT_TRUE(kind == ITEM_STATE::Shield || kind == ITEM_STATE::SpeedUp);
            } else {
                EXPECT_EQ(kind, want) << c.name;
            }
        }
        EXPECT_EQ(c.list.size(), 40u) << c.name;
    }
    Step();
    EXPECT_EQ(Active<FieldItem>("FieldItem").back()->UiSprite()->spriteName(), "FeverItem");
}

TEST_F(FieldItems, ACoinPickedUpAdds100ChimesTellsItsCreatorOnceAndIsDroppedByTheNextItemPass) {
    StartPlay();
    // The callback holds this by reference, so a second call through the reused coin further down
    // would show up here.
    int told = 0;
    Game().CreateCoinItem([&told] { ++told; });
    FieldItem& coin = *Active<FieldItem>("FieldItem").back();
    engine::GameObject* marker = nullptr;
    Step();
    // The marker's object is kept by itself, so it can still be looked at after the pick-up
    // without asking the coin for it.
    marker = coin.Marker() ? &coin.Marker()->gameObject() : nullptr;
    ASSERT_NE(marker, nullptr);
    // No frame runs between this call and the checks on score, list, marker, callback and sound,
    // so PickUp has to do all of that before it returns.
    coin.PickUp();  // as the jet's touch does
    EXPECT_EQ(Score().CoinScore(), 100);
    EXPECT_TRUE(Game().CoinItemList().empty());
    EXPECT_FALSE(coin.gameObject().activeSelf());
    EXPECT_FALSE(marker->activeSelf()) << "the marker went back with its item";
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(Game().ContainsItem("Coin"));
    bool chimed = false;
    for (engine::AudioSource* source : SoundManager::Instance().ActiveSoundSources())
        chimed |= source->clip() && source->clip()->name() == "Sound/coin up";
    EXPECT_TRUE(chimed);
    // Called by hand instead of through a whole frame, which pins the removal on this pass alone.
    Game().ItemUpdate();
    EXPECT_FALSE(Game().ContainsItem("Coin"));

    // The same pooled copy handed out again does not call the first creator.
    Game().CreateCoinItem({});
    // Without the same copy coming back, the unchanged count below would prove nothing about a
    // callback left over from the first use.
    ASSERT_EQ(Active<FieldItem>("FieldItem").back(), &coin);
    Step();
    coin.PickUp();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Score().CoinScore(), 200);
}

TEST_F(FieldItems, TheJetFlyingThroughAPickUpTakesItInEveryStateFeverIncluded) {
    StartPlay();
    Jet().StartFever();
    // Fever is already on when the shield is put right on the jet, so the contact found by the
    // physics steps happens during fever.
    FieldItem& shield = ItemAt(ITEM_STATE::Shield, JetAt());
    PhysicsStep(2);
    EXPECT_FALSE(shield.gameObject().activeSelf());
    EXPECT_TRUE(Game().ContainsItem("Shield"));
    auto* burst = Jet().gameObject().FindChild("PickUpBurst")->GetComponent<engine::ParticleSystem>();
    EXPECT_GT(burst->particleCount(), 0) << "the jet sparkles";
}

// The play's clock after each wait: 1.9, 2.1, 9.7, 10.1 and 25.1 seconds. Each pair of waits
// brackets the moment an item is due, with a few tenths to spare on both sides.
TEST_F(FieldItems, APlayPutsACoinAfterTwoSecondsAndAFeverStarTenSecondsAfterTheLastWasTaken) {
    StartPlay();
    // The play has to last some 35 seconds, longer than a jet that can be hit may survive.
    MakeJetUntouchable();
    EXPECT_EQ(Game().CurrentItemList().size(), 1u) << "a first shield or speed-up from the start";
    StepSeconds(1.9f);
    EXPECT_TRUE(Game().CoinItemList().empty());
    StepSeconds(0.2f);
    EXPECT_EQ(Game().CoinItemList().size(), 1u);
    StepSeconds(7.6f);
    EXPECT_TRUE(Game().FeverItemList().empty()) << Mode().Time();
    StepSeconds(0.4f);
    ASSERT_EQ(Game().FeverItemList().size(), 1u) << Mode().Time();
    StepSeconds(15.0f);
    EXPECT_EQ(Game().FeverItemList().size(), 1u) << "none while one is on the field";
    FieldItem* star = Game().FeverItemList().front()->GetComponent<FieldItem>();
    // The wait starts over here: 9.8 seconds later there is no star, at 10.2 there is. Counted
    // from the first star's appearance, the next would be overdue already.
    star->PickUp();
    StepSeconds(9.8f);
    EXPECT_TRUE(Game().FeverItemList().empty());
    StepSeconds(0.4f);
    EXPECT_EQ(Game().FeverItemList().size(), 1u);
}

// An item far outside the view: its marker sits on the edge toward it, hides (but stays) when the
// item comes into view, and goes back to its pool only with its item.
TEST_F(FieldItems, AnItemMarkerSitsOnTheEdgeTowardItsItemAndHidesWhileTheItemIsInView) {
    StartPlay();
    // Half the view, as the marker's local position is measured from the panel's centre: the right
    // edge is at h.x and the top at h.y.
    engine::Vector2 h = FormManager::Instance().CurrentUIPanel()->GetViewSize() * 0.5f;
    FieldItem& item = ItemAt(ITEM_STATE::SpeedUp, Camera() + engine::Vector2{0.0f, 6.0f});
    Step();
    WarningUI* marker = item.Marker();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->State(), WarningUI::WARNING_STATE::FIELD_ITEM);
    // The expected sprite is "FeverItem" although this item is a SpeedUp.
    EXPECT_EQ(marker->Texture()->spriteName(), "FeverItem");
    EXPECT_TRUE(marker->Texture()->enabled());
    engine::Vector3 at = marker->transform().localPosition();
    // x has some slack, as the item need not be exactly overhead once the frame has run; y is held
    // at 30 inside the top edge.
    EXPECT_NEAR(at.x, 0.0f, 3.0f);
    EXPECT_NEAR(at.y, h.y - 30.0f, 1e-3f);
    EXPECT_NEAR(engine::NormalizeDegrees(marker->transform().localEulerAngles().z), 0.0f, 3.0f);  // pointing up

    // Beyond the top right corner.
    item.transform().SetPosition({Camera().x + 8.0f, Camera().y + 9.0f, 0.0f});
    // The item now lies beyond both edges, so both coordinates stop 30 short. The position was
    // copied, so it is read again after the frame.
    Step();
    at = marker->transform().localPosition();
    EXPECT_NEAR(at.x, h.x - 30.0f, 1e-3f);
    EXPECT_NEAR(at.y, h.y - 30.0f, 1e-3f);
    float z = engine::NormalizeDegrees(marker->transform().localEulerAngles().z);
    // Angles grow to the left from up, so a turn of 40 degrees to the right is -40, which reads as
    // 320.
    EXPECT_GT(z, 270.0f) << "turned right of up, toward the corner";
    EXPECT_LT(z, 360.0f);

    item.transform().SetPosition({Camera().x + 0.2f, Camera().y + 0.2f, 0.0f});
    Step();
    // Hiding switches off the sprite and leaves the object active, which is why the two are
    // checked apart.
    EXPECT_FALSE(marker->Texture()->enabled());
    EXPECT_TRUE(marker->gameObject().activeSelf()) << "an item marker stays with its item";
    EXPECT_EQ(item.Marker(), marker);
    // Goes to the pool directly, not through PickUp: the marker has to follow its item whichever
    // way the item leaves.
    Pool("FieldItem").PushObject(&item.gameObject());
    EXPECT_FALSE(marker->gameObject().activeSelf());
}

}  // namespace
}  // namespace contrail::test

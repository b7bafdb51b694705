// Pictures of the items for people to look at (build-*/tests/items/items_field.png and
// items_flare_emp.png): every pick-up on the field around the jet with markers for those off screen,
// and a flare decoy and an EMP blast in use among missiles. The tests check that they were written
// with what they are meant to show on screen.
#include <filesystem>
#include <memory>

#include "engine/core/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SdlGraphics.h"
#include "engine/render/SdlScreenshot.h"
#include "engine/render/SpriteSize.h"
#include "engine/widgets/SpriteWidget.h"
#include "flight/WarningUI.h"
#include "items/FlareEffect.h"
#include "items/ItemFixture.h"

namespace contrail::test {
namespace {

using ITEM_STATE = FieldItem::ITEM_STATE;
using STRAIGHT_DIRECTION = MissileStatus::STRAIGHT_DIRECTION;

class ItemScreenshot : public ItemFixture {
protected:
    void Write(const char* name) {
        std::filesystem::path file = std::filesystem::path(ITEM_SCREENSHOT_DIR) / name;
        std::string error;
        ASSERT_TRUE(engine::WriteScreenshot(world(), *graphics, engine::Screen::width(), engine::Screen::height(), file.string(), error))
            << error;
        EXPECT_GT(std::filesystem::file_size(file), 10000u);
    }
    void SomeMissiles(int count) {
        MissileData guided(MissileStatus(MISSILE_KIND::Guided, 12, STRAIGHT_DIRECTION::NONE, "Guided_Missile"),
                           TrackingStatus(0.6f, 5.0f, 45.0f));
        for (int i = 0; i < count; ++i) Game().FireMissile(guided);
    }
    // Billboard particles are drawn square, so a sprite of another shape is squeezed: a long spark
    // turns into a hard block. Each particle of the effect must draw a square sprite.
    static void ExpectSquareParticleSprites(const engine::GameObject& effect) {
        std::vector<engine::ParticleSystem*> systems;
        effect.GetComponentsInChildren(systems, true);
        ASSERT_FALSE(systems.empty()) << effect.name();
        for (const engine::ParticleSystem* ps : systems) {
            if (ps->renderMode() != engine::ParticleSystem::RenderMode::BILLBOARD) continue;
            engine::Vector2 size = engine::SpriteNaturalSize(ps->sprite());
            EXPECT_GT(size.x, 0.0f) << ps->gameObject().name() << ": " << ps->sprite();
            EXPECT_EQ(size.x, size.y) << ps->gameObject().name() << ": " << ps->sprite();
        }
    }
    std::unique_ptr<engine::Graphics> graphics = engine::CreateSdlGraphics(1.0f);
};

TEST_F(ItemScreenshot, EveryPickUpOnTheFieldAndTheMarkersOfThoseOffScreen) {
    StartPlay();
    MakeJetUntouchable();
    Game().AddItem("Shield");  // the jet wears its film
    const std::pair<ITEM_STATE, engine::Vector2> onScreen[] = {
        {ITEM_STATE::Shield, {-0.32f, 0.45f}}, {ITEM_STATE::SpeedUp, {0.32f, 0.45f}},
        {ITEM_STATE::FeverItem, {-0.32f, -0.35f}}, {ITEM_STATE::Coin, {0.32f, -0.35f}}};
    for (auto [kind, offset] : onScreen) ItemAt(kind, JetAt() + offset);
    FieldItem& farCoin = ItemAt(ITEM_STATE::Coin, JetAt() + engine::Vector2{2.5f, 0.4f});
    FieldItem& farStar = ItemAt(ITEM_STATE::FeverItem, JetAt() + engine::Vector2{-1.2f, 3.0f});
    SomeMissiles(6);
    Step(20);  // the jet flies on past its pick-ups
    int shown = 0;
    for (FieldItem* item : Active<FieldItem>("FieldItem")) shown += Game().IsInLinePanel(0.5f, item->transform().localPosition());
    EXPECT_GE(shown, 4);
    ASSERT_NE(farCoin.Marker(), nullptr);
    ASSERT_NE(farStar.Marker(), nullptr);
    EXPECT_TRUE(farCoin.Marker()->Texture()->enabled());
    EXPECT_EQ(farCoin.Marker()->Texture()->spriteName(), "Item");
    EXPECT_TRUE(farStar.Marker()->Texture()->enabled());
    Write("items_field.png");
}

TEST_F(ItemScreenshot, AFlareDecoyBurningBehindTheJetAndAnEmpBlastSpreading) {
    SetCounts(3, 3);
    StartPlay();
    MakeJetUntouchable();
    input_.Press({360.0f, 300.0f});
    Step();
    input_.MoveTo({470.0f, 420.0f});  // a bank to the right, so the decoy falls behind on a curve
    SomeMissiles(10);
    StepSeconds(1.0f);
    Mode().FixedItem(0)->ActiveItem();
    StepSeconds(0.5f);
    Mode().FixedItem(0)->ActiveItem();
    StepSeconds(0.4f);
    Mode().FixedItem(1)->ActiveItem();
    Step(9);  // the shock wave has spread a little
    EXPECT_EQ(Active<FlareEffect>("FlareEffect").size(), 2u);
    EXPECT_NE(static_cast<Emp*>(Mode().FixedItem(1))->Particle(), nullptr);
    Write("items_flare_emp.png");
    ExpectSquareParticleSprites(*static_cast<Emp*>(Mode().FixedItem(1))->Particle());
    ExpectSquareParticleSprites(Active<FlareEffect>("FlareEffect").front()->gameObject());
}

}  // namespace
}  // namespace contrail::test

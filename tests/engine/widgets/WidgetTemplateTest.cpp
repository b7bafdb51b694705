// Widgets built from templates with readable field names, and labels that follow the language.

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/DrawFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/AssetError.h"
#include "engine/scene/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Localization.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/SpriteWidget.h"
#include "engine/widgets/UIAnchor.h"
#include "engine/widgets/UIPanel.h"
#include "engine/widgets/WidgetComponents.h"

namespace contrail::test {
namespace {

// Builds widgets from template files and checks that the fields arrive in the components, and that
// labels show the text of the current language. SetUp registers the physics, render and widget
// components before any template is instantiated, since templates name their components and all
// three groups appear in them. The language state is shared by the process, so it is reset before
// and after each test. A bad template must fail with an error that leads to the mistake.
class WidgetTemplateTest : public DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        engine::RegisterPhysicsComponents();
        engine::RegisterRenderComponents();
        engine::RegisterWidgetComponents();
        engine::Localization::Reset();
        engine::Screen::SetResolution(720, 1280, false);
        root_ = MakeRoot("UI Root", 1, engine::Layer::UI);
    }
    void TearDown() override {
        // Reset before the base fixture takes the world down, the reverse of the order in SetUp.
        engine::Localization::Reset();
        DrawFixture::TearDown();
    }
    engine::GameObject* root_ = nullptr;
};

TEST_F(WidgetTemplateTest, EveryWidgetReadsItsFields) {
    engine::GameObject* form = engine::Instantiate("Prefab/Widgets/Toast", root_);
    // One frame has to run before the checks: anchoring and the first particles are results of the
    // loop, not values copied from the template.
    Step();
    auto* panel = form->GetComponent<engine::UIPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->depth(), 4);
    EXPECT_EQ(panel->clipping(), engine::UIPanel::Clipping::CLIP);
    // The final region is what the panel works out for itself; with no scrolling it has a centre
    // at (0, 10) and a size of 500 x 200.
    EXPECT_EQ(panel->finalClipRegion(), (engine::ClipRegion{0, 10, 500, 200}));
    EXPECT_EQ(panel->GetViewSize(), (engine::Vector2{500, 200}));

    auto* anchor = form->transform().Find("Anchor")->gameObject().GetComponent<engine::UIAnchor>();
    EXPECT_EQ(anchor->side(), engine::UIAnchor::Side::TOP_RIGHT);
    // The top right corner of the 720 x 1280 screen is at (360, 640) from the centre. The anchor's
    // offset of (-20, -120) puts it at (340, 520).
    EXPECT_NEAR(anchor->transform().localPosition().x, 360 - 20, 0.01f);
    EXPECT_NEAR(anchor->transform().localPosition().y, 640 - 120, 0.01f);

    auto* background = form->transform().Find("Anchor/Background")->gameObject().GetComponent<engine::SpriteWidget>();
    EXPECT_EQ(background->spriteName(), "RoundPanel");
    EXPECT_EQ(background->type(), engine::SpriteWidget::Type::SLICED);
    EXPECT_EQ(background->border().top, 18.0f);
    EXPECT_EQ(background->size(), (engine::Vector2{480, 96}));
    EXPECT_NEAR(background->color().a, 0.9f, 0.01f);
    EXPECT_EQ(background->flip(), engine::SpriteWidget::Flip::HORIZONTALLY);

    auto* point = form->transform().Find("Anchor/Background/Point")->gameObject().GetComponent<engine::Label>();
    EXPECT_EQ(point->key(), "Points");
    // The text comes from the key through the English table, which here happens to read the same
    // as the key.
    EXPECT_EQ(point->text(), "Points") << "the English text of the key";
    EXPECT_EQ(point->pivot(), engine::Pivot::LEFT);
    EXPECT_EQ(point->effect(), engine::Label::Effect::OUTLINE);

    engine::GameObject& close = form->transform().Find("Anchor/Background/Close")->gameObject();
    auto* button = close.GetComponent<engine::Button>();
    // The template itself disables this button, so no call to SetIsEnabled is involved. The alpha
    // checked next shows that the disabled colour reaches the sprite even when the button never
    // was enabled.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_NEAR(close.GetComponent<engine::SpriteWidget>()->color().a, 0.6f, 1e-4f) << "shows its disabled colour";
    EXPECT_EQ(close.GetComponent<engine::BoxCollider>()->size(), (engine::Vector2{32, 32}));

    auto* burst = form->transform().Find("Anchor/Burst")->gameObject().GetComponent<engine::ParticleSystem>();
    EXPECT_FLOAT_EQ(burst->startLifetime(), 1.5f);
    EXPECT_EQ(burst->simulationSpace(), engine::ParticleSystem::SimulationSpace::WORLD);
    // A lower bound, so particles emitted besides the burst in the same frame do not matter.
    EXPECT_GE(burst->particleCount(), 12) << "the burst at time 0";
    EXPECT_FLOAT_EQ(form->transform().Find("Anchor/Trail")->gameObject().GetComponent<engine::TrailRenderer>()->time(), 0.3f);

    // Find takes a path of names separated by slashes, and the names may contain spaces.
    auto* grid = form->transform().Find("Scroll View/Grid")->gameObject().GetComponent<engine::Grid>();
    EXPECT_EQ(grid->cellWidth(), 120.0f);
    EXPECT_EQ(form->transform().Find("Scroll View")->gameObject().GetComponent<engine::ScrollView>()->movement(),
              engine::ScrollView::Movement::VERTICAL);
}

TEST_F(WidgetTemplateTest, ABadChoiceNamesTheFileAndField) {
    try {
        engine::Instantiate("Prefab/Widgets/BadPivot", root_);
        // Reached only if the bad template loads without an error, which would let the mistake
        // pass unnoticed.
        FAIL() << "no error";
    } catch (const engine::AssetError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("BadPivot"), std::string::npos) << what;
        // The search is case sensitive, so the capital P in BadPivot does not satisfy it: the
        // message must name the field as well as the file.
        EXPECT_NE(what.find("pivot"), std::string::npos) << what;
        // The value that was refused has to be in the message too, so all three parts can be found
        // in the template at once.
        EXPECT_NE(what.find("Middle"), std::string::npos) << what;
    }
}

TEST_F(WidgetTemplateTest, LabelsFollowTheLanguageShown) {
    auto* label = world().CreateObject("Title", root_)->AddComponent<engine::Label>();
    // The key is looked up at once, without a frame. English is the language shown here because
    // SetUp has just reset the state.
    label->SetKey("ExitGame");
    EXPECT_EQ(label->text(), "Quit the game?");
    engine::Localization::SetLanguage("Korean");
    EXPECT_EQ(label->text(), "게임을 종료할까요?");
    // Hidden during the change of language, so the label has to look up its text again when it is
    // shown; otherwise it would still be in Korean.
    label->gameObject().SetActive(false);
    engine::Localization::SetLanguage("English");
    label->gameObject().SetActive(true);
    EXPECT_EQ(label->text(), "Quit the game?") << "a label that was hidden catches up when shown";
    // A text set directly replaces the one from the key, so the next change of language must leave
    // it alone.
    label->SetText("Yes");
    engine::Localization::SetLanguage("Korean");
    EXPECT_EQ(label->text(), "Yes") << "a fixed text stays";
}

}  // namespace
}  // namespace contrail::test

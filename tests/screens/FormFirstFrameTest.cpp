// Every form the game opens from inside a frame (a button's click, a manager's update, a reply come
// in) is drawn in its place in that very frame: its screen anchors do not wait a frame to take it
// from the middle of the screen to its side.
#include <map>
#include <string>

#include "engine/scene/World.h"
#include "engine/widgets/UIAnchor.h"
#include "game/InGameSetup.h"
#include "game/PlayFieldFixture.h"
#include "ui/FormFactory.h"
#include "ui/FormManager.h"

namespace contrail::test {
namespace {

// Opens a form from its update, as the game's own code does.
class OpenInUpdate : public engine::Component {
public:
    std::string key;
    void Update() override {
        if (!key.empty()) FormManager::Instance().OpenWindow(key);
        key.clear();
    }
};

using Places = std::map<engine::GameObject*, engine::Vector3>;

void CollectAnchored(engine::GameObject* object, Places& places) {
    if (!object->activeInHierarchy()) return;
    if (object->GetComponent<engine::UIAnchor>()) places[object] = object->transform().position();
    for (engine::GameObject* child : object->children()) CollectAnchored(child, places);
}

class FormFirstFrame : public PlayFieldFixture {};

TEST_F(FormFirstFrame, EveryFormOpenedDuringAFrameIsDrawnWithItsAnchorsInPlace) {
    int checked = 0;
    for (const FormTemplateEntry& entry : InGameSetup::kForms) {
        std::string_view path = entry.path;
        const std::string key = "UIForm." + std::string(path.substr(path.rfind('/') + 1));
        if (!FormFactory::Create(key) || FormManager::Instance().IsContainsWindow(key)) continue;
        SCOPED_TRACE(key);
        auto* opener = world().CreateObject("Opener")->AddComponent<OpenInUpdate>();
        opener->key = key;
        Step();  // the opener starts, and opens the form in its update
        Form* form = FormManager::Instance().GetWindow<Form>(key);
        ASSERT_NE(form, nullptr);
        if (!form->IsOpen() || !form->UIObject()) continue;
        Places drawn;
        CollectAnchored(form->UIObject(), drawn);
        Step(3);
        for (const auto& [object, at] : drawn) {
            engine::Vector3 settled = object->transform().position();
            EXPECT_NEAR(at.x, settled.x, 1e-4f) << object->name();
            EXPECT_NEAR(at.y, settled.y, 1e-4f) << object->name();
        }
        checked += drawn.empty() ? 0 : 1;
        engine::Destroy(&opener->gameObject());
        FormManager::Instance().CloseWindow(key);
        StepSeconds(0.6f);
    }
    EXPECT_GT(checked, 3) << "forms with screen anchors were opened";
}

}  // namespace
}  // namespace contrail::test

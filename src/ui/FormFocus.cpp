/*
 * Picks the form that the keys' focus moves in and passes it to the FocusNavigator once a frame.
 * Update first looks for an open form that takes the focus, then lets Top choose among them by
 * panel depth. The result goes to Tick as a scope and a starting button, both null when no form
 * qualifies.
 */
#include "ui/FormFocus.h"

#include "engine/render/DrawGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/FocusNavigator.h"
#include "ui/ChildPath.h"
#include "ui/Form.h"
#include "ui/FormManager.h"

namespace contrail {

namespace {
int PanelDepth(const Form& form) {
    const engine::DrawGroup* group = form.UIObject() ? form.UIObject()->GetComponent<engine::DrawGroup>() : nullptr;
    return group ? group->depth() : 0;
}
}  // namespace

Form* FormFocus::Top(Forms forms, engine::Camera* camera) {
    engine::FocusNavigator& navigator = engine::FocusNavigator::Instance();
    Form* top = nullptr;
    int topDepth = 0;
    for (const auto& [key, form] : forms) {
        if (!form->IsOpen() || !form->TakesFocus()) continue;
        int depth = PanelDepth(*form);
        // An equal depth passes: with depths 5, 5 and 3 in registration order, the second form
        // wins.
        if (top && depth < topDepth) continue;
        if (!navigator.Offers(*form->UIObject(), camera)) continue;
        // Set after the Offers test, so a form with nothing to focus never hides a lower one that
        // has a button.
        top = form.get();
        topDepth = depth;
    }
    return top;
}

void FormFocus::Update(engine::World& world, Forms forms, FormManager& manager) {
    engine::FocusNavigator& navigator = engine::FocusNavigator::Instance();
    navigator.SetRingSprite(kRingSprite, kRingBorder);
    bool any = false;
    for (const auto& [key, form] : forms) any = any || (form->IsOpen() && form->TakesFocus());
    // The camera is asked for only with a form to look through it (asking makes a UI root if none).
    engine::Camera* camera = any ? manager.CurrentCamera() : nullptr;
    Form* top = any ? Top(forms, camera) : nullptr;
    engine::GameObject* scope = top ? top->UIObject() : nullptr;
    std::string_view start = top ? top->FocusStart() : std::string_view{};
    engine::GameObject* first = scope && !start.empty() ? ChildAt(scope, start) : nullptr;
    navigator.Tick(world, scope, first, camera);
}

}  // namespace contrail

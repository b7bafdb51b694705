/*
 * Keeps the root object's scale in step with the screen's shape and drives pointer input. The
 * scale is worked out from the screen's current size on each pass, so a resize needs no notice.
 */
#include "engine/widgets/UIRoot.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/PointerRouter.h"

namespace engine {

float UIRoot::ScreenHeightUnits(float manualWidth) {
    // A 1080 by 1920 screen at width 720 gives 1280 units. The lower bound of 1 prevents a
    // division by zero.
    return manualWidth * static_cast<float>(std::max(1, Screen::height())) / static_cast<float>(std::max(1, Screen::width()));
}

float UIRoot::activeHeight() const { return ScreenHeightUnits(manualWidth_); }

UIRoot* UIRoot::Find(const GameObject& object) { return object.GetComponentInParent<UIRoot>(); }

void UIRoot::UpdateScale() {
    float s = 2.0f / activeHeight();
    Vector3 current = transform().localScale();
    // The transform is written only when the scale differs.
    if (current.x != s || current.y != s || current.z != s) transform().SetLocalScale({s, s, s});
}

void UIRoot::Read(FieldReader& fields) { fields.Read("manualWidth", manualWidth_); }
void UIRoot::Awake() { UpdateScale(); }

void UIRoot::Update() {
    UpdateScale();
    PointerRouter::Instance().Tick(gameObject().world());
}

// Picks up a change to the screen or width made since Update.
void UIRoot::LateUpdate() { UpdateScale(); }

}  // namespace engine

#pragma once
// An edge marker: while its target is outside the play view, the marker sits at the screen edge on
// the line toward the target and points at it. Missile and enemy markers go back to their pool as
// soon as the target comes into view or ends; item markers stay with their item and only hide.

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"

namespace engine {
class SpriteWidget;
}

namespace contrail {

class WarningUI : public engine::Component {
public:
    enum class WARNING_STATE { MISSILE = 0, ENEMY = 1, FIELD_ITEM = 2, COIN_ITEM = 3 };

    // Margin in UI units kept between the marker and the screen edge.
    static constexpr engine::Vector2 uiRange{30.0f, 30.0f};
    // The sprite of each state, in WARNING_STATE order.
    static constexpr const char* kSpriteNames[4] = {"Warning", "Warning", "FeverItem", "Item"};

    // Takes a marker from the pool "WarningUI", points it at target and updates it once.
    static WarningUI* Attach(WARNING_STATE state, engine::GameObject& target);

    engine::GameObject* TargetObject() const { return targetObject.Get(); }
    void SetTargetObject(engine::GameObject* target);
    WARNING_STATE State() const { return state; }
    // The kind also picks the marker's sprite and depth.
    void SetState(WARNING_STATE value);
    engine::SpriteWidget* Texture() const { return texture; }

    // Tracks while the target is active and outside the view; otherwise goes home or hides.
    void UIUpdate();
    // Places the marker on the screen edge toward the target and turns it to point there.
    void UITracking();
    // Missile and enemy markers go back to their pool at once; item markers stay.
    void PushUI();

    void Awake() override;
    // After the camera has followed the jet this frame.
    void LateUpdate() override { UIUpdate(); }

private:
    // The sprite and depth of the current kind, on the marker's sprite if it has one.
    void ApplyLook();

    engine::ObjectHandle targetObject;          // what the marker points at
    WARNING_STATE state = WARNING_STATE::ENEMY;  // kind of target
    engine::SpriteWidget* texture = nullptr;     // the marker's own sprite; hidden until it tracks
};

}  // namespace contrail

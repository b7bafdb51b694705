/*
 * Finds or attaches an object's listener and, frame by frame, keeps a collider that it added as
 * large as the object's widget.
 */
#include "engine/widgets/EventListener.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Widget.h"
#include "engine/widgets/WidgetCollider.h"

namespace engine {

EventListener& EventListener::Get(GameObject& object) {
    if (auto* listener = object.GetComponent<EventListener>()) return *listener;
    return *object.AddComponent<EventListener>();
}

void EventListener::Awake() {
    GameObject& self = gameObject();
    self.SetLayer(Layer::UI);
    autoCollider_ = AddBoxIfMissing(self);
    // Fits the new box at once instead of waiting for the next frame.
    Update();
}

void EventListener::Update() {
    if (!autoCollider_) return;
    if (auto* w = gameObject().GetComponent<Widget>()) FitBoxToWidget(*autoCollider_, *w);
}

}  // namespace engine

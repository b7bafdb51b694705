#include "engine/widgets/EventListener.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Widget.h"

namespace engine {

EventListener& EventListener::Get(GameObject& object) {
    if (auto* listener = object.GetComponent<EventListener>()) return *listener;
    return *object.AddComponent<EventListener>();
}

void EventListener::Awake() {
    GameObject& self = gameObject();
    self.SetLayer(Layer::UI);
    if (self.GetComponent<BoxCollider>()) return;
    self.AddComponent<BoxCollider>();
    autoCollider_ = true;
    Update();
}

void EventListener::Update() {
    if (!autoCollider_) return;
    auto* w = gameObject().GetComponent<Widget>();
    auto* box = gameObject().GetComponent<BoxCollider>();
    if (!w || !box) return;
    box->SetSize(w->size());
    box->SetCenter(w->localCenter());
}

}  // namespace engine

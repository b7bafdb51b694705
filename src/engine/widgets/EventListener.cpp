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
    auto* box = self.AddComponent<BoxCollider>();
    if (auto* w = self.GetComponent<Widget>()) {
        box->SetSize(w->size());
        box->SetCenter(w->localCenter());
    }
}

}  // namespace engine

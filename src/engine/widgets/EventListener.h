#pragma once
// Press, click and drag events of an object for code that is not a button: EventListener::Get(object)
// attaches one (with a UI-layer BoxCollider sized to the object's widget if it has no collider) and
// its events take handlers. The object is passed to every handler.

#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/widgets/PointerHandler.h"

namespace engine {

class BoxCollider;

class EventListener : public Component, public PointerHandler {
public:
    // The object's listener, attached now if it has none.
    static EventListener& Get(GameObject& object);

    Event<GameObject*> onClick;
    // The pointer went down (true) or up (false) on the object.
    Event<GameObject*, bool> onPress;
    // The pointer moved while pressed on the object, by screen pixels (y up).
    Event<GameObject*, Vector2> onDrag;

    void OnPointerPress(bool pressed) override { onPress.Invoke(&gameObject(), pressed); }
    void OnPointerClick() override { onClick.Invoke(&gameObject()); }
    void OnPointerDrag(Vector2 delta) override { onDrag.Invoke(&gameObject(), delta); }
    void Awake() override;
    // A collider the listener added itself follows the widget's size.
    void Update() override;

private:
    // The collider the listener added itself (null when the object had one). Components go only with
    // their object, so it lives exactly as long as the listener.
    BoxCollider* autoCollider_ = nullptr;
};

}  // namespace engine

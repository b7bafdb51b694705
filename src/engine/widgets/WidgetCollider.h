#pragma once
// The press area that buttons and event listeners give an object when it has no collider of its own:
// a BoxCollider that covers the object's widget and follows its size.

namespace engine {

class BoxCollider;
class GameObject;
class Widget;

// Adds a BoxCollider to an object that has none and returns it; null when the object already has one.
BoxCollider* AddBoxIfMissing(GameObject& object);
// Sizes and centres the box on the widget's rectangle (both on the same object, in its local units).
void FitBoxToWidget(BoxCollider& box, const Widget& widget);

}  // namespace engine

/*
 * Adds a box collider where there is none and copies the widget's present rectangle to it; a later
 * change of size or pivot needs another fit.
 */
#include "engine/widgets/WidgetCollider.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Widget.h"

namespace engine {

BoxCollider* AddBoxIfMissing(GameObject& object) {
    if (object.GetComponent<BoxCollider>()) return nullptr;
    return object.AddComponent<BoxCollider>();
}

void FitBoxToWidget(BoxCollider& box, const Widget& widget) {
    box.SetSize(widget.size());
    box.SetCenter(widget.localCenter());
}

}  // namespace engine

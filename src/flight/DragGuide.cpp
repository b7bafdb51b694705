/*
 * Shows or hides the ring through its alpha alone, following the key states of the DragMovement
 * above it.
 */
#include "flight/DragGuide.h"

#include "engine/scene/GameObject.h"
#include "engine/widgets/Widget.h"
#include "flight/DragMovement.h"

namespace contrail {

void DragGuide::Awake() {
    movement = gameObject().GetComponentInParent<DragMovement>();
    widget = gameObject().GetComponent<engine::Widget>();
    // The template's alpha has to be read before the first LateUpdate, which may overwrite it with
    // 0.
    if (widget) shownAlpha = widget->alpha();
    LateUpdate();
}

void DragGuide::LateUpdate() {
    if (!widget || !movement) return;
    bool steering = movement->PcKeyState() == DragMovement::KEY_STATE::KEY_PRESS ||
                    movement->MobileKeyState() == DragMovement::KEY_STATE::KEY_PRESS;
    widget->SetAlpha(steering ? shownAlpha : 0.0f);
}

}  // namespace contrail

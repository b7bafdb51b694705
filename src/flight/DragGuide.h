#pragma once
// The ring that marks where a steering drag began: shown on the drag controller's anchor while a drag
// steers, hidden otherwise. Template type "DragGuide" on a child of the DragMovement's object, with a
// widget whose template alpha is the alpha it shows at.

#include "engine/scene/Component.h"

namespace engine {
class Widget;
}

namespace contrail {

class DragMovement;

class DragGuide : public engine::Component {
public:
    void Awake() override;
    void LateUpdate() override;

private:
    DragMovement* movement = nullptr;  // the drag it marks
    engine::Widget* widget = nullptr;  // its ring
    float shownAlpha = 1.0f;           // the template's alpha
};

}  // namespace contrail

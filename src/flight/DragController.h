#pragma once
// The drag steering form ("UIForm.DragController"): its visual carries the DragMovement that turns a
// drag into the jet's requested direction. The play opens it when the camera starts tracking the jet.

#include <string>

#include "ui/Form.h"

namespace contrail {

class DragMovement;
class PlayerFighter;

class DragController : public Form {
public:
    std::string ClassName() const override { return "DragController"; }
    // Binds the visual, then finds its DragMovement.
    void Start() override;
    // The jet receives every direction of the drag (called right after each opening).
    void SetPlayer(PlayerFighter* player);
    DragMovement* Movement() const { return dragMovement; }

private:
    DragMovement* dragMovement = nullptr;  // the visual's steering component
};

}  // namespace contrail

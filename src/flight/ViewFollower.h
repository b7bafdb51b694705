#pragma once
// Keeps its object centred on the play camera, after the camera has followed the jet (the sky behind
// the play field). Template type "ViewFollower".

#include "engine/scene/Component.h"

namespace contrail {

class ViewFollower : public engine::Component {
public:
    void LateUpdate() override;
};

}  // namespace contrail

#pragma once
// The company splash's end: destroys the whole splash (the parent of this component's object) and
// tells the in-game manager that the splash has closed. The splash's animation calls it when it ends.

#include "engine/scene/Component.h"

namespace contrail {

class CompanyIcon : public engine::Component {
public:
    static constexpr const char* kTemplate = "Prefab/GameObject/CI/Company Icon";

    void DestroyObject();
};

}  // namespace contrail

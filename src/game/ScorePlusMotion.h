#pragma once
// The "+N" score pop-up's motion: each time it is shown it starts where its template put it (stepped
// aside from the previous one), rises and fades out over its second on screen. Template type "ScorePlusMotion", fields "rise" (UI units
// per second, 70) and "fadeAfter" (seconds of full opacity before the fade, 0.4).

#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

namespace engine {
class Widget;
}

namespace contrail {

class ScorePlusMotion : public engine::Component {
public:
    void Read(engine::FieldReader& fields) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    float rise = 70.0f;
    float fadeAfter = 0.4f;

private:
    engine::Vector3 restPosition;       // where the template put it
    engine::Vector3 start;              // where this showing began: the rest position, stepped aside
    engine::Widget* widget = nullptr;   // faded; its children inherit the alpha
    float shown = 0.0f;                 // seconds since it was shown
};

}  // namespace contrail

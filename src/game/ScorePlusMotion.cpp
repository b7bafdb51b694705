#include "game/ScorePlusMotion.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Widget.h"

namespace contrail {

namespace {
constexpr float kShownSeconds = 1.0f;
}

void ScorePlusMotion::Read(engine::FieldReader& fields) {
    fields.Read("rise", rise);
    fields.Read("fadeAfter", fadeAfter);
}

void ScorePlusMotion::Awake() {
    restPosition = transform().localPosition();
    widget = gameObject().GetComponent<engine::Widget>();
}

void ScorePlusMotion::OnEnable() {
    shown = 0.0f;
    transform().SetLocalPosition(restPosition);
    if (widget) widget->SetAlpha(1.0f);
}

void ScorePlusMotion::Update() {
    shown += engine::Time::deltaTime();
    transform().SetLocalPosition(restPosition + engine::Vector3{0.0f, rise * shown, 0.0f});
    float fade = (shown - fadeAfter) / std::max(0.01f, kShownSeconds - fadeAfter);
    if (widget) widget->SetAlpha(1.0f - std::clamp(fade, 0.0f, 1.0f));
}

}  // namespace contrail

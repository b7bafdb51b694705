/*
 * Lifts a pooled score pop-up and fades it out, starting over each time the object is enabled. The
 * sideways step comes from an index shared by all instances, so successive pop-ups differ
 * whichever object shows them.
 */
#include "game/ScorePlusMotion.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Time.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/Widget.h"

namespace contrail {

namespace {
constexpr float kShownSeconds = 1.0f;
// Pop-ups shown close together step aside from each other in turn, so two gains never print on top.
constexpr float kSideSteps[] = {0.0f, -80.0f, 80.0f, -40.0f, 40.0f};
int nextStep = 0;
}  // namespace

void ScorePlusMotion::Read(engine::FieldReader& fields) {
    fields.Read("rise", rise);
    fields.Read("fadeAfter", fadeAfter);
}

void ScorePlusMotion::Awake() {
    // OnEnable builds on this position rather than the current one, which still holds the last
    // showing's step and rise.
    restPosition = transform().localPosition();
    widget = gameObject().GetComponent<engine::Widget>();
}

void ScorePlusMotion::OnEnable() {
    shown = 0.0f;
    start = restPosition + engine::Vector3{kSideSteps[nextStep], 0.0f, 0.0f};
    nextStep = (nextStep + 1) % static_cast<int>(std::size(kSideSteps));
    transform().SetLocalPosition(start);
    if (widget) widget->SetAlpha(1.0f);
}

void ScorePlusMotion::Update() {
    shown += engine::Time::deltaTime();
    transform().SetLocalPosition(start + engine::Vector3{0.0f, rise * shown, 0.0f});
    // With fadeAfter at 0.4, 0.7 s gives 0.3 / 0.6 = 0.5, half alpha; earlier values are negative
    // and clamp to full. The 0.01 floor prevents a division by zero when fadeAfter reaches 1.
    float fade = (shown - fadeAfter) / std::max(0.01f, kShownSeconds - fadeAfter);
    if (widget) widget->SetAlpha(1.0f - std::clamp(fade, 0.0f, 1.0f));
}

}  // namespace contrail

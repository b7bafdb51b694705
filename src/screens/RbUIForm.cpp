/*
 * Wires the mask, close and action buttons to their handlers once at start, and hooks the pop-in
 * to the open event so that it replays on each opening.
 */
#include "screens/RbUIForm.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "services/RewardPoints.h"
#include "ui/ChildPath.h"

namespace contrail {

void RbUIForm::Start() {
    Form::Start();
    isPopUpWindow = true;
    for (std::string_view path : {kMaskPath, kClosePath})
        if (auto* button = ComponentAt<engine::Button>(uiObject, path)) button->onClick.Add([this] { CloseForm(); });
    if (auto* button = ComponentAt<engine::Button>(uiObject, ActionButtonPath())) button->onClick.Add([this] { PushGoRB(); });
    OpenEvent.Add([this] { PopIn(); });
}

void RbUIForm::PushGoRB() {
    RewardPoints().OnRewerdBridgeButton();
    if (uiObject) uiObject->SetActive(false);
}

void RbUIForm::PopIn() {
    // A reopening within the 0.22 s of the last spring would otherwise leave two tweens driving
    // the same scale.
    engine::Tween::KillAll(uiObject, false);
    // OutBack overshoots its end value, so the window grows from 0.86 to slightly past 1 and then
    // settles.
    engine::Tween::Scale(uiObject, {1.0f, 1.0f, 1.0f}, kPopSeconds)
        .From(engine::Vector3{kPopScale, kPopScale, 1.0f})
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
}

}  // namespace contrail

#include "screens/ControlsHint.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/widgets/UIPanel.h"
#include "game/GameNormalMode.h"
#include "game/InGameManager.h"
#include "services/DesktopSettings.h"
#include "ui/ChildPath.h"
#include "ui/FormManager.h"

namespace contrail {

namespace {
bool PlayHasBegun() {
    return InGameManager::HasInstance() && dynamic_cast<const GameNormalMode*>(InGameManager::Instance().CurrentGameMode().get());
}
}  // namespace

void ControlsHint::ShowOnFirstStart() {
    if (DesktopSettings::Instance().ControlsHintShown()) return;
    FormManager& forms = FormManager::Instance();
    // The settings mark it as shown when it appears, not when it opens, so a hint still waiting
    // has to be caught here.
    if (Form* hint = forms.GetWindow<Form>(kKey); hint && hint->IsOpen()) return;
    forms.OpenWindow(kKey);
}

void ControlsHint::Start() {
    Form::Start();
    panel = ChildAt(uiObject, "Center/Panel");
    group = uiObject->GetComponent<engine::UIPanel>();
    OpenEvent.Add([this] { OnOpen(); });
}

void ControlsHint::OnOpen() {
    isShowing = false;
    shownSeconds = 0.0f;
    if (panel) panel->SetActive(false);  // until the splash or the terms window has closed
}

void ControlsHint::BeginShow() {
    isShowing = true;
    shownSeconds = 0.0f;
    // Remembered as soon as it shows: a player who quits now has still seen it.
    DesktopSettings::Instance().MarkControlsHintShown();
    engine::Log::Debug("Controls hint shown");
    if (panel) panel->SetActive(true);
    // Starts clear, because the first computed alpha comes with the next Update.
    if (group) group->SetAlpha(0.0f);
}

void ControlsHint::Update() {
    if (!isShowing) {
        if (InGameManager::HasInstance() && InGameManager::Instance().IsCIClose() && !PlayHasBegun()) BeginShow();
        return;
    }
    // Real time: the hint fades on while a pause or an advertisement stops the game.
    shownSeconds += engine::Time::unscaledDeltaTime();
    const float total = 2.0f * kFadeSeconds + kShowSeconds;
    if (group) group->SetAlpha(std::clamp(std::min(shownSeconds, total - shownSeconds) / kFadeSeconds, 0.0f, 1.0f));
    if (shownSeconds >= total) FormManager::Instance().CloseWindow(kKey);
}

void ControlsHint::LateUpdate() {
    // A hint that never showed (the splash was still up) is not remembered, so the next menu shows it.
    if (PlayHasBegun()) FormManager::Instance().CloseWindow(kKey);
}

}  // namespace contrail

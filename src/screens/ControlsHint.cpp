/*
 * Runs the controls hint as a small timeline driven by Update. An opened hint waits with its panel
 * hidden until BeginShow starts the clock, and from then on the alpha is worked out from
 * shownSeconds alone. Cutting the hint short therefore means moving that clock forward.
 */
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
    cutShort = false;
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
        if (InGameManager::HasInstance() && InGameManager::Instance().IsCIClose()) BeginShow();
        return;
    }
    // Real time: the hint fades on while a pause or an advertisement stops the game.
    shownSeconds += engine::Time::unscaledDeltaTime();
    if (!cutShort && InGameManager::HasInstance() &&
        dynamic_cast<const GameNormalMode*>(InGameManager::Instance().CurrentGameMode().get())) {
        cutShort = true;
        FadeOutNow();
    }
    const float total = 2.0f * kFadeSeconds + kShowSeconds;
    // The smaller of time since the start and time to the end sets the alpha. With a total of 5.8
    // seconds, 0.2 and 5.6 both give 0.5, and 0.4 to 5.4 gives 1.
    if (group) group->SetAlpha(std::clamp(std::min(shownSeconds, total - shownSeconds) / kFadeSeconds, 0.0f, 1.0f));
    if (shownSeconds >= total) FormManager::Instance().CloseWindow(kKey);
}

void ControlsHint::FadeOutNow() {
    const float total = 2.0f * kFadeSeconds + kShowSeconds;
    const float alpha = std::clamp(std::min(shownSeconds, total - shownSeconds) / kFadeSeconds, 0.0f, 1.0f);
    // Jumps to the point of the fade out that has the same alpha, so the brightness does not leap.
    // At 0.1 seconds the alpha is 0.25 and the clock moves to 5.7; a hint already fading out stays
    // where it is.
    shownSeconds = std::max(shownSeconds, total - alpha * kFadeSeconds);
}

}  // namespace contrail

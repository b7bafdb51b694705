#include "ui/IntroLogo.h"

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/UIAnchor.h"
#include "ui/ChildPath.h"
#include "ui/FormManager.h"

namespace contrail {

namespace {
// The form's key, kept, so that closing builds no key.
const std::string& Key() {
    static const std::string key = IntroLogo::kKey;
    return key;
}
// Puts an anchored child at its place on this screen now, not at the first anchor pass after opening.
void Place(engine::GameObject* child) {
    if (auto* anchor = child ? child->GetComponent<engine::UIAnchor>() : nullptr) anchor->UpdateAnchor();
}
}  // namespace

void IntroLogo::Start() {
    Form::Start();
    banner = ChildAt(uiObject, "Banner");
    label = ChildAt(uiObject, "Label");
    // Added before the first OpenForm, so the first opening is animated like the later ones. The
    // event belongs to this form, so the captured pointer cannot outlive it there.
    OpenEvent.Add([this] { OpenTweening(); });
}

void IntroLogo::OpenTweening() {
    isLogoEnd = false;
    isClosing = false;
    Place(banner);
    Place(label);
    if (banner) {
        engine::Tween::KillAll(banner, false);  // a fold still running must not carry on into the new opening
        banner->transform().SetLocalScale({0.0f, 1.0f, 1.0f});
        engine::Tween::ScaleX(banner, 1.0f, kBannerSeconds).SetEase(engine::Ease::OutQuad).SetUpdate(true);
    }
    if (!label) return;
    engine::Tween::KillAll(label, false);
    label->transform().SetLocalScale({5.0f, 5.0f, 1.0f});
    engine::Tween::Scale(label, {1.0f, 1.0f, 1.0f}, kLabelSeconds)
        .SetEase(engine::Ease::OutBounce)
        .SetUpdate(true)
        .OnComplete([this] {
            isLogoEnd = true;
            closeDelay = kHoldSeconds;
        });
}

void IntroLogo::Update() {
    if (!isLogoEnd) return;
    // Tested before the time is taken off, so the fold starts one frame after the hold runs out.
    // isClosing keeps later frames from starting it again.
    if (closeDelay <= 0.0f && !isClosing) CloseTweening();
    closeDelay -= engine::Time::unscaledDeltaTime();
}

void IntroLogo::CloseTweening() {
    isClosing = true;
    if (banner) engine::Tween::ScaleY(banner, 0.0f, kCloseSeconds).SetEase(engine::Ease::OutSine).SetUpdate(true);
    if (!label) {
        FormManager::Instance().CloseWindow(Key());
        return;
    }
    engine::Tween::ScaleY(label, 0.0f, kCloseSeconds)
        .SetEase(engine::Ease::OutSine)
        .SetUpdate(true)
        .OnComplete([] { FormManager::Instance().CloseWindow(Key()); });
}

}  // namespace contrail

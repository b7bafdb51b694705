/*
 * Plays the splash as tweens that are all set up in Start, with the closing fade delayed behind
 * the others; its completion callback ends the splash, so no per-frame code is needed.
 */
#include "game/SplashAnimation.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "game/CompanyIcon.h"

namespace contrail {

void SplashAnimation::Read(engine::FieldReader& fields) {
    fields.Read("mark", mark);
    fields.Read("fadeIn", fadeIn);
    fields.Read("hold", hold);
    fields.Read("fadeOut", fadeOut);
}

void SplashAnimation::Start() {
    // A missing mark skips only the entrance; the closing fade below still runs, so the splash
    // ends regardless.
    if (engine::Transform* child = transform().Find(mark)) {
        engine::GameObject* markObject = &child->gameObject();
        engine::Tween::Fade(markObject, 1.0f, fadeIn).From(0.0f).SetUpdate(true);
        engine::Tween::Scale(markObject, {1.0f, 1.0f, 1.0f}, fadeIn).From(engine::Vector3{0.8f, 0.8f, 1.0f})
            .SetEase(engine::Ease::OutBack)
            .SetUpdate(true);
    }
    // With the defaults the fade begins at 0.5 + 1.2 = 1.7 s and completes at 2.2 s, matching
    // Length().
    engine::Tween::Fade(&gameObject(), 0.0f, fadeOut)
        .SetDelay(fadeIn + hold)
        .SetEase(engine::Ease::InQuad)
        .SetUpdate(true)
        .OnComplete([this] { End(); });
}

void SplashAnimation::End() {
    // A CompanyIcon takes over the ending, and the return keeps this object from being destroyed a
    // second time below.
    if (auto* icon = gameObject().GetComponent<CompanyIcon>()) {
        icon->DestroyObject();
        return;
    }
    engine::Destroy(&gameObject());
}

}  // namespace contrail

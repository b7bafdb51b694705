/*
 * Routes button clicks to the sound manager, staying silent rather than constructing one when no
 * instance exists.
 */
#include "boot/ButtonSound.h"

#include "engine/widgets/Button.h"
#include "services/SoundManager.h"

namespace contrail {

void InstallButtonSound() {
    engine::Button::SetClickSoundPlayer([](const std::string& key) {
        if (!SoundManager::HasInstance()) return;
        SoundManager::Instance().PlayEffectSound(key.empty() ? kPressSound : key, 1.0f, false);
    });
}

}  // namespace contrail

/*
 * Switches the sound and the global time scale together around a full-screen ad. Thaw sets the
 * scale to 1 rather than to its value before Freeze.
 */
#include "ads/AdsPause.h"

#include "engine/core/Time.h"
#include "services/SoundManager.h"

namespace contrail {

void AdsPause::Mute() {
    if (SoundManager::HasInstance()) SoundManager::Instance().MuteAllSound();
}

void AdsPause::Freeze() {
    Mute();
    engine::Time::SetTimeScale(0.0f);
}

void AdsPause::Thaw() {
    if (SoundManager::HasInstance()) SoundManager::Instance().EndInterruption();
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace contrail

/*
 * Runs the main menu in two stages: the form opens as soon as the mode is initialized, while music
 * and banner wait in Update until their conditions hold. The isStart flag makes that second stage
 * happen once.
 */
#include "game/StartMode.h"

#include "ads/AdsManager.h"
#include "data/DataManager.h"
#include "engine/core/Log.h"
#include "game/InGameManager.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "ui/FormManager.h"

namespace contrail {

void StartMode::Initialize() {
    InGameManager::Instance().GameRelease();
    FormManager::Instance().OpenWindow(ModeForms::kMainMenu);
    AnalyticsManager::Instance().SendMessage("main");
    engine::Log::Debug("StartMode Init");
}

void StartMode::Update() {
    // Testing isStart first means the managers are no longer asked once the music is on; before
    // that, the conditions are polled on each update.
    if (isStart || !InGameManager::Instance().IsCIClose() || !DataManager::Instance().CurrentRecord().isAgreement) return;
    SoundManager::Instance().PlayBGMSound("BGM", 0.7f, true);
    AdsManager::Instance().GetAdsBanner().ShowBanner();
    isStart = true;
    engine::Log::Debug("On BGM");
}

void StartMode::Release() {
    // Also run when the scene ends, after the sound manager may have gone.
    if (FormManager::HasInstance()) FormManager::Instance().CloseWindow(ModeForms::kMainMenu);
    // The stop does not depend on isStart, so leaving before the music began takes the same path.
    if (SoundManager::HasInstance()) SoundManager::Instance().StopBGMSound();
    AdsManager::Instance().GetAdsBanner().HideBanner();
    engine::Log::Debug("StartMode Release");
}

}  // namespace contrail

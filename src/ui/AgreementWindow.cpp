/*
 * Connects the two tick boxes and the page links to their actions and accepts the terms once both
 * ticks are on. The active state of each check icon is itself the record of the tick: the buttons
 * flip it and Update polls it. Opening and closing events stop and restart the game's time.
 */
#include "ui/AgreementWindow.h"

#include "data/DataManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/UrlOpener.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/Settings.h"
#include "engine/widgets/Button.h"
#include "services/AnalyticsManager.h"
#include "ui/ChildPath.h"
#include "ui/FormManager.h"

namespace contrail {

void AgreementWindow::Start() {
    Form::Start();
    systemLanguage = engine::Application::systemLanguage();
    privacyButton = ComponentAt<engine::Button>(uiObject, kPrivacyPath);
    serviceButton = ComponentAt<engine::Button>(uiObject, kServicePath);
    // Without its icon a box can never count as ticked: Toggle does nothing on null and the Ticked
    // methods return false, so the window would not accept.
    privacyCheckIcon = privacyButton ? ChildAt(&privacyButton->gameObject(), "Check_Icon") : nullptr;
    serviceCheckIcon = serviceButton ? ChildAt(&serviceButton->gameObject(), "Check_Icon") : nullptr;
    if (privacyButton) privacyButton->onClick.Add([this] { PrivacyAgree(); });
    if (serviceButton) serviceButton->onClick.Add([this] { ServiceAgree(); });
    if (auto* help = ComponentAt<engine::Button>(uiObject, "Terms of Service/Help")) help->onClick.Add([this] { OpenTermsPage(false); });
    if (auto* help = ComponentAt<engine::Button>(uiObject, "Privacy Policy/Help")) help->onClick.Add([this] { OpenTermsPage(true); });
    // The game waits, frozen, for as long as the terms are on screen.
    OpenEvent.Add([] { engine::Time::SetTimeScale(0.0f); });
    CloseEvent.Add([] { engine::Time::SetTimeScale(1.0f); });
}

void AgreementWindow::Update() {
    if (ServiceTicked() && PrivacyTicked()) Accept();
}

void AgreementWindow::Accept() {
    AnalyticsManager::Instance().SendMessage(kTermsEvent);
    // The whole save is copied, changed in one field and written back, which keeps the player's
    // other data. This happens before the window closes and the game resumes.
    SaveData save = DataManager::Instance().CurrentData();
    save.isAgreement = true;
    DataManager::Instance().WriteDataJson(save);
    FormManager::Instance().CloseWindow(kKey);
}

void AgreementWindow::Toggle(engine::GameObject* checkIcon) {
    if (checkIcon) checkIcon->SetActive(!checkIcon->activeSelf());
}

void AgreementWindow::PrivacyAgree() { Toggle(privacyCheckIcon); }

void AgreementWindow::ServiceAgree() { Toggle(serviceCheckIcon); }

bool AgreementWindow::ServiceTicked() const { return serviceCheckIcon && serviceCheckIcon->activeSelf(); }

bool AgreementWindow::PrivacyTicked() const { return privacyCheckIcon && privacyCheckIcon->activeSelf(); }

const char* AgreementWindow::TermsPageSetting(bool privacy, const std::string& language) {
    // One English page covers both links, so `privacy` matters on Korean devices alone: with
    // "French", both true and false give kEnglishSetting.
    if (language != "Korean") return kEnglishSetting;
    return privacy ? kPrivacyKoSetting : kServiceKoSetting;
}

void AgreementWindow::OpenTermsPage(bool privacy) const {
    engine::UrlOpener::Open(engine::Settings::Text(TermsPageSetting(privacy, systemLanguage)));
}

}  // namespace contrail

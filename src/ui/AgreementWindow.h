#pragma once
// The terms window of a first start: two tick boxes, the terms of service and the privacy policy,
// each with a link that opens its page in the browser (Korean pages on a Korean device, else the
// English page). The game stands still (time scale 0) while it is open. Ticking the second box accepts
// at once: the acceptance is saved and the window closes, and the game runs again.

#include <string>

#include "ui/Form.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace contrail {

class AgreementWindow : public Form {
public:
    static constexpr const char* kKey = "UIForm.AgreementWindow";
    static constexpr const char* kTemplate = "Prefab/GameObject/UI/AgreementWindow";
    static constexpr const char* kTemplateGroup = "Main";
    static constexpr const char* kTermsEvent = "terms";  // the analytics event of the acceptance
    // The settings that hold the pages.
    static constexpr const char* kServiceKoSetting = "terms.serviceKo";
    static constexpr const char* kPrivacyKoSetting = "terms.privacyKo";
    static constexpr const char* kEnglishSetting = "terms.english";
    // The texts the window shows.
    static constexpr const char* kTextKeys[] = {"AgreementTitle", "AgreementMessage", "AgreeService", "AgreePrivacy",
                                                "TermsView"};

    // The tick boxes.
    static constexpr std::string_view kServicePath = "Terms of Service/Button";
    static constexpr std::string_view kPrivacyPath = "Privacy Policy/Button";
    static constexpr std::string_view kPaths[] = {kServicePath, "Terms of Service/Button/Check_Icon",
                                                  "Terms of Service/Help",   kPrivacyPath,
                                                  "Privacy Policy/Button/Check_Icon", "Privacy Policy/Help"};

    std::string ClassName() const override { return "AgreementWindow"; }
    std::span<const std::string_view> BoundChildren() const override { return kPaths; }
    void Start() override;
    // Accepts once both boxes are ticked.
    void Update() override;
    void FixedUpdate() override {}

    // The tick boxes: each press turns its tick on or off.
    void PrivacyAgree();
    void ServiceAgree();
    // Opens the terms-of-service (privacy == false) or the privacy page.
    void OpenTermsPage(bool privacy) const;

    // The settings key of the page a link opens on a device speaking `language`.
    static const char* TermsPageSetting(bool privacy, const std::string& language);

    bool ServiceTicked() const;
    bool PrivacyTicked() const;

private:
    static void Toggle(engine::GameObject* checkIcon);
    void Accept();

    engine::Button* privacyButton = nullptr;
    engine::Button* serviceButton = nullptr;
    engine::GameObject* privacyCheckIcon = nullptr;  // shown while the privacy box is ticked
    engine::GameObject* serviceCheckIcon = nullptr;  // shown while the service box is ticked
    std::string systemLanguage;  // the device's language when the window started
};

}  // namespace contrail

/*
 * Fills in and plays the reward-points toast: StartRBTost picks the labels for an outcome code,
 * writes the point text where it is shown, and starts the fade on the RbToast found by Start.
 * Missing labels are skipped, and without a background the labels are still set but nothing fades.
 */
#include "screens/RbToastForm.h"

#include <charconv>

#include "engine/scene/GameObject.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Localization.h"
#include "screens/RbToast.h"
#include "services/RewardPoints.h"
#include "ui/ChildPath.h"

namespace contrail {

void RbToastForm::Start() {
    Form::Start();
    // The toast has nothing for the back key to close: it stays out of the pop-up windows, so a
    // faded toast left open never takes a press meant for the menu or the game-over form.
    isPopUpWindow = false;
    engine::GameObject* background = ChildAt(uiObject, kBackgroundPath);
    pointLabel = ComponentAt<engine::Label>(background, "Point");
    getPointLabel = ComponentAt<engine::Label>(background, "GetPoint");
    noramUserOverLabel = ComponentAt<engine::Label>(background, "NormalUserOver");
    noramGameOverLabel = ComponentAt<engine::Label>(background, "NormalGameOver");
    userOverLabel = ComponentAt<engine::Label>(background, "UserOver");
    gameOverLabel = ComponentAt<engine::Label>(background, "GameOver");
    toast = background ? background->GetComponent<RbToast>() : nullptr;
}

void RbToastForm::StartRBTost(int point, int over) {
    using RB = RewardPointsClient;
    // The range stands for the three outcomes below that show the point label, so OVER_GAME has to
    // stay between OVER_NONE and OVER_USER.
    if (over >= RB::OVER_NONE && over <= RB::OVER_USER && pointLabel) pointLabel->SetText(PointText(point));
    switch (over) {
        case RB::OVER_NONE: ShowLabels(true, true, false, false, false, false); break;
        case RB::OVER_GAME: ShowLabels(true, true, false, true, false, false); break;
        case RB::OVER_USER: ShowLabels(true, true, true, false, false, false); break;
        case RB::OVER_GAME_NO_POINT: ShowLabels(false, false, false, false, false, true); break;
        case RB::OVER_USER_NO_POINT: ShowLabels(false, false, false, false, true, false); break;
        // An unknown code leaves the labels as the previous toast set them, and the fade still
        // plays.
        default: break;
    }
    if (toast) toast->StartToast();
}

void RbToastForm::ShowLabels(bool point, bool getPoint, bool normalUserOver, bool normalGameOver, bool userOver,
                             bool gameOver) {
    Show(pointLabel, point);
    Show(getPointLabel, getPoint);
    Show(noramUserOverLabel, normalUserOver);
    Show(noramGameOverLabel, normalGameOver);
    Show(userOverLabel, userOver);
    Show(gameOverLabel, gameOver);
}

void RbToastForm::Show(engine::Label* label, bool shown) {
    if (label) label->gameObject().SetActive(shown);
}

// Returns a reference to a member that the next call overwrites, so use the text before asking for
// another.
const std::string& RbToastForm::PointText(int point) {
    // The localized shape is looked up again only when the language has changed since the last
    // call.
    if (pointLanguage != engine::Localization::language()) {
        pointLanguage = engine::Localization::language();
        pointShape = engine::Localization::Get(kPointKey);
    }
    char number[16];
    auto [end, error] = std::to_chars(number, number + sizeof number, point);
    std::string_view digits(number, error == std::errc{} ? static_cast<std::size_t>(end - number) : 0);
    pointText.clear();
    // Replaces the first "{0}" with the number: "Get {0} P" and 25 give "Get 25 P", with at = 4
    // and the rest taken from 7. A shape without the mark gets the number in front.
    if (std::size_t at = pointShape.find("{0}"); at != std::string::npos)
        pointText.append(pointShape, 0, at).append(digits).append(pointShape, at + 3);
    else
        pointText.append(digits).append(pointShape);
    return pointText;
}

}  // namespace contrail

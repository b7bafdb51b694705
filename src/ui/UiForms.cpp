/*
 * Connects the user interface to the engine and services: component types by template name, form
 * classes by key, and the two game-services screens as callbacks.
 */
#include "ui/UiForms.h"

#include "engine/scene/ComponentRegistry.h"
#include "services/GooglePlayManager.h"
#include "ui/AgreementWindow.h"
#include "ui/FormFactory.h"
#include "ui/GameServicesForm.h"
#include "ui/IntroLogo.h"
#include "ui/MessageAnimation.h"
#include "ui/RewardParticle.h"
#include "ui/SelectPopupForm.h"

namespace contrail {

void RegisterUiComponents() {
    engine::ComponentRegistry::Register<MessageAnimation>("MessageAnimation");
    engine::ComponentRegistry::Register<RewardParticle>("RewardParticle");
}

void RegisterForms() {
    FormFactory::Register<SelectPopupForm>(SelectPopupForm::kKey);
    FormFactory::Register<GameServicesForm>(GameServicesForm::kKey);
    FormFactory::Register<AgreementWindow>(AgreementWindow::kKey);
    FormFactory::Register<IntroLogo>(IntroLogo::kKey);
    // These lambdas capture nothing, so they can be set before a form exists; the static openers
    // run only when called.
    GooglePlayManager::SetLeaderboardScreen([] { GameServicesForm::OpenLeaderboard(); });
    GooglePlayManager::SetAchievementsScreen([] { GameServicesForm::OpenAchievements(); });
}

}  // namespace contrail

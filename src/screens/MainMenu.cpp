#include "screens/MainMenu.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "data/DataManager.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/SpriteWidget.h"
#include "game/GameNormalMode.h"
#include "game/InGameManager.h"
#include "services/AnalyticsManager.h"
#include "services/GooglePlayManager.h"
#include "services/RewardPoints.h"
#include "ui/ChildPath.h"

namespace contrail {

void MainMenu::Start() {
    Form::Start();
    bottomForm = ChildAt(uiObject, "BottomForm");
    topForm = ChildAt(uiObject, "TopForm");
    startUI = ChildAt(bottomForm, "Bottom/StartButton");
    shopUI = ChildAt(bottomForm, "Bottom/ShopButton");
    fighterButton = ChildAt(bottomForm, "Center/FighterButton");
    fighterSprite = ComponentAt<engine::SpriteWidget>(fighterButton, "Sprite");
    rankingButton = ChildAt(bottomForm, "Bottom/RankButton");
    achieveButton = ChildAt(bottomForm, "Bottom/AchieveButton");
    setting = ChildAt(bottomForm, "Bottom/Setting");
    vibration = ChildAt(bottomForm, "Bottom/Vibration");
    sound = ChildAt(bottomForm, "Bottom/Sound");
    handSetting = ChildAt(bottomForm, "Bottom/HandSetting");
    mask = ComponentAt<engine::SpriteWidget>(uiObject, "Mask");
    soundSprite = ComponentAt<engine::SpriteWidget>(sound, "Icon");
    handSprite = ComponentAt<engine::SpriteWidget>(handSetting, "Icon");
    adRewardButton = ChildAt(bottomForm, "BottomLeft/AdReward");
    adRewardSprite = ComponentAt<engine::SpriteWidget>(adRewardButton, "Icon");
    rbBtn_on = ChildAt(bottomForm, "BottomLeft/RB_On");
    rbBtn_off = ChildAt(bottomForm, "BottomLeft/RB_Off");
    adsButton = ChildAt(bottomForm, "BottomLeft/AdButton");
    bestScore = ComponentAt<engine::Label>(topForm, "Top/BestScore/Label");

    ShowSavedFighter();
    FighterActive(true);
    OnClick(startUI, &MainMenu::OnStartEvent);
    OnClick(rankingButton, &MainMenu::OnLeaderBoardOpen);
    OnClick(achieveButton, &MainMenu::OnAchieveOpen);
    if (fighterSprite) fighterSpriteY = fighterSprite->transform().localPosition().y;
    OpenEvent.Add([this] { MainMenu_OpenEvent(); });
    CloseEvent.Add([this] { StopHover(); });
    ActiveSettings(false);
    if (RewardPoints().IsKorean()) RewardPoints().RBStart();
}

void MainMenu::OnClick(engine::GameObject* object, void (MainMenu::*action)()) {
    auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
    if (button) button->onClick.Add([this, action] { (this->*action)(); });
}

void MainMenu::ShowSavedFighter() {
    if (!fighterSprite || !InGameManager::HasInstance()) return;
    const PlayerData* fighter = InGameManager::Instance().FindFighter(DataManager::Instance().CurrentData().playerID);
    if (fighter) fighterSprite->SetSpriteName(fighter->spriteName);
}

void MainMenu::MainMenu_OpenEvent() {
    const SaveData save = DataManager::Instance().CurrentData();
    if (bestScore) bestScore->SetText(std::to_string(save.score));
    if (adsButton && save.isAdsRemoved) adsButton->SetActive(false);
    StartHover();
}

void MainMenu::StartHover() {
    if (!fighterSprite) return;
    StopHover();
    engine::Tween::MoveLocalY(&fighterSprite->gameObject(), fighterSpriteY + kHoverHeight, kHoverSeconds)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetUpdate(true);
}

void MainMenu::StopHover() {
    if (!fighterSprite) return;
    engine::GameObject& sprite = fighterSprite->gameObject();
    engine::Tween::KillAll(&sprite);
    engine::Vector3 at = sprite.transform().localPosition();
    sprite.transform().SetLocalPosition({at.x, fighterSpriteY, at.z});
}

void MainMenu::Update() {
    // The reward-points buttons show only where the service is offered, by the account's state.
    const bool offered = RewardPoints().IsKorean();
    const bool linked = offered && RewardPoints().GetRBState() > RewardPointsClient::STATE_PROCESS;
    if (rbBtn_on && rbBtn_on->activeSelf() != linked) rbBtn_on->SetActive(linked);
    if (rbBtn_off && rbBtn_off->activeSelf() != (offered && !linked)) rbBtn_off->SetActive(offered && !linked);
    if (mask && mask->gameObject().activeSelf()) {
        const engine::Color goal{0.0f, 0.0f, 0.0f, isSettingOn ? kMaskAlpha : 0.0f};
        mask->SetColor(engine::Color::Lerp(mask->color(), goal, std::min(1.0f, kMaskRate * engine::Time::deltaTime())));
    }
}

void MainMenu::OnStartEvent() {
    AnalyticsManager::Instance().SendMessage(kPlayStartEvent);
    if (isFighterSelect) {
        AnalyticsManager::Instance().SendMessage(SelectPlayerEvent(selectFighter.id));
        isFighterSelect = false;
    }
    InGameManager::Instance().ChangeGameMode(std::make_shared<GameNormalMode>());
}

std::string MainMenu::SelectPlayerEvent(int id) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", id);
    return std::string(kSelectPlayerEvent) + digits;
}

void MainMenu::OnLeaderBoardOpen() { GooglePlayManager::Instance().ShowLeaderBoardUI(); }

void MainMenu::OnAchieveOpen() { GooglePlayManager::Instance().ShowAchievement(); }

void MainMenu::FighterActive(bool param) {
    if (fighterButton) fighterButton->SetActive(param);
}

void MainMenu::SelectFighter(const PlayerData& playerData) {
    isFighterSelect = true;
    selectFighter = playerData;
    if (fighterSprite) fighterSprite->SetSpriteName(playerData.spriteName);
}

void MainMenu::ActiveSettings(bool param) {
    for (engine::GameObject* object : {vibration, sound, handSetting})
        if (object) object->SetActive(param);
    if (mask) mask->gameObject().SetActive(param);
}

}  // namespace contrail

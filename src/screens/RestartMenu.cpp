#include "screens/RestartMenu.h"

#include <cstdio>
#include <memory>

#include "ads/AdsManager.h"
#include "data/DataManager.h"
#include "data/SaveData.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "game/GameNormalMode.h"
#include "game/InGameManager.h"
#include "game/ScoreData.h"
#include "game/StartMode.h"
#include "services/AnalyticsManager.h"
#include "services/SoundManager.h"
#include "ui/ChildPath.h"
#include "ui/FormManager.h"

namespace contrail {

void RestartMenu::Start() {
    Form::Start();
    isPopUpWindow = true;
    buttonForm = ChildAt(uiObject, kButtonFormPath);
    restartButton = ChildAt(uiObject, kRestartPath);
    homeButton = ChildAt(uiObject, kHomePath);
    shopButton = ChildAt(uiObject, kShopPath);
    adsReward = ChildAt(uiObject, kAdRewardPath);
    mask = ChildAt(uiObject, "Mask2");
    gameOver = ChildAt(uiObject, "Top/GameOver");
    result = ChildAt(uiObject, "Top/Result");
    reward = ChildAt(uiObject, "Reward");
    score = ChildAt(uiObject, "CurrentScore");
    totalScore = ChildAt(uiObject, "TotalScore");
    time = ChildAt(uiObject, "Time");
    coin = ChildAt(uiObject, "Coin");
    bestScoreLabel = ComponentAt<engine::Label>(uiObject, "BestScore/Label");
    scoreLabel = ComponentAt<engine::Label>(uiObject, "CurrentScore/Label");
    coinLabel = ComponentAt<engine::Label>(uiObject, "Coin/Label");
    timeLabel = ComponentAt<engine::Label>(uiObject, "Time/Label");
    totalScoreLabel = ComponentAt<engine::Label>(uiObject, "TotalScore/Label");
    panels = {mask, gameOver, result, score, time, totalScore, reward, coin, adsReward, buttonForm};
    OnClick(restartButton, &RestartMenu::OnRestartButton);
    OnClick(homeButton, &RestartMenu::OnHomeButton);
    OnClick(shopButton, &RestartMenu::OpenShop);
    OnClick(adsReward, &RestartMenu::OnAdsReward);
    OpenEvent.Add([this] { OpenInit(); });
    CloseEvent.Add([this] { StopReveal(); });
}

void RestartMenu::OnClick(engine::GameObject* button, void (RestartMenu::*action)()) {
    auto* pressable = button->GetComponent<engine::Button>();
    if (!pressable) return;
    pressable->onClick.Add([this, action] { (this->*action)(); });
}

void RestartMenu::Update() { ShowCoins(InGameManager::Instance().CurrentScoreData().CoinData()); }

void RestartMenu::ShowNumber(engine::Label* label, int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    if (label) label->SetText(text);
}

void RestartMenu::ShowCoins(int coins) {
    if (coins == shownCoins) return;
    shownCoins = coins;
    ShowNumber(coinLabel, coins);
}

std::string RestartMenu::TimeText(float seconds) {
    int whole = static_cast<int>(seconds);
    int hundredths = static_cast<int>(seconds * 100.0f) % 100;
    char text[24];
    std::snprintf(text, sizeof text, "%02d:%02d.%02d", whole / 60, whole % 60, hundredths);
    return text;
}

void RestartMenu::OpenInit() {
    ScoreData play = InGameManager::Instance().CurrentScoreData();
    ShowNumber(bestScoreLabel, DataManager::Instance().CurrentRecord().score);
    shownCoins = -1;
    ShowCoins(play.CoinData());
    ShowNumber(scoreLabel, SaturatedAdd(play.MissileScore(), play.CoinScore()));
    if (timeLabel) timeLabel->SetText(TimeText(play.TimeScore()));
    ShowNumber(totalScoreLabel, ScoreData::ScoreCalculation(play));
    isRewarded = false;
    adsReward->SetActive(true);
    OpenTweening();
}

void RestartMenu::OpenTweening() {
    StopReveal();
    for (engine::GameObject* panel : panels) panel->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    mask->transform().SetLocalScale({kMaskStartScale, kMaskStartScale, 1.0f});
    ObjectTweening(panels, 0);
    SoundManager::Instance().PlayEffectSound(kOpenSound, 1.0f, false);
}

void RestartMenu::ObjectTweening(std::span<engine::GameObject* const> tweenObject, int index) {
    const auto at = static_cast<std::size_t>(index);
    const bool hasNext = at + 1 < tweenObject.size();
    // The next pop reads the form's own list, so the completion carries two words and no copy.
    engine::Tween::Scale(tweenObject[at], {1.0f, 1.0f, 1.0f}, kPopSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this, index, hasNext] {
            if (!hasNext) return;
            SoundManager::Instance().PlayEffectSound(kPopSound, 1.0f, false);
            ObjectTweening(panels, index + 1);
        });
}

void RestartMenu::StopReveal() {
    for (engine::GameObject* panel : panels)
        if (panel) engine::Tween::KillAll(panel, false);
}

void RestartMenu::OnRestartButton() {
    AnalyticsManager::Instance().SendMessage(kRestartEvent);
    InGameManager::Instance().ChangeGameMode<GameNormalMode>();
}

void RestartMenu::OnHomeButton() {
    AnalyticsManager::Instance().SendMessage(kHomeEvent);
    InGameManager::Instance().ChangeGameMode<StartMode>();
}

void RestartMenu::OpenShop() {
    static const std::string key = kShopKey;  // kept, so that a tap builds no key
    FormManager::Instance().OpenWindow(key);
}

void RestartMenu::OnAdsReward() {
    AdsManager::Instance().GetAdsRewarded().ShowAds([this] { OnReward(); });
}

void RestartMenu::OnReward() {
    if (isRewarded) return;  // one doubling per game over, however often the video pays
    isRewarded = true;
    adsReward->SetActive(false);
    InGameManager& game = InGameManager::Instance();
    ScoreData play = game.CurrentScoreData();
    game.SetCurrentScoreData(ScoreData::AddCoinData(play, play.CoinData()));
    AnalyticsManager::Instance().SendMessage(kRewardEvent);
}

}  // namespace contrail

/*
 * Runs the game-over screen: it reads the finished play's numbers from InGameManager, reveals them
 * panel by panel, and turns clicks into mode changes, the shop or a rewarded video. Start finds
 * the children and hooks the events once; each opening then goes through OpenInit, which writes
 * the labels, replays the explosion and starts a chain of tweens in which one pop starts the next.
 * The coins live in the play's ScoreData, not in the form: OnReward changes them there, and Update
 * brings the label along.
 */
#include "screens/RestartMenu.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>
#include <memory>

#include "ads/AdsManager.h"
#include "data/DataManager.h"
#include "data/SaveData.h"
#include "flight/PlayerFighter.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderable.h"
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

// The lookups come first because the blast's depths, the panel list and the click handlers all use
// their results. OnClick and the reveal dereference what is found here, so the template must hold
// every button and panel named.
void RestartMenu::Start() {
    Form::Start();
    isPopUpWindow = true;
    buttonForm = ChildAt(uiObject, kButtonFormPath);
    restartButton = ChildAt(uiObject, kRestartPath);
    homeButton = ChildAt(uiObject, kHomePath);
    shopButton = ChildAt(uiObject, kShopPath);
    adsReward = ChildAt(uiObject, kAdRewardPath);
    mask = ChildAt(uiObject, "Mask2");
    blast = ChildAt(uiObject, kBlastPath);
    LayBlastOverMask();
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
    // The best score is not in this list, so it is neither shrunk nor popped with the rest.
    panels = {mask, gameOver, result, score, time, totalScore, reward, coin, adsReward, buttonForm};
    OnClick(restartButton, &RestartMenu::OnRestartButton);
    OnClick(homeButton, &RestartMenu::OnHomeButton);
    OnClick(shopButton, &RestartMenu::OpenShop);
    OnClick(adsReward, &RestartMenu::OnAdsReward);
    OpenEvent.Add([this] { OpenInit(); });
    // StopReveal asks IsOpen() whether to hide the blast, so the form must already count as closed
    // when this event is raised.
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

// Cuts off rather than rounds: 83.456 gives 83 whole seconds and 8345 % 100 = 45 hundredths, so
// "01:23.45".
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
    // This figure leaves out the time score, which has a label of its own; the saturating sum
    // keeps two large parts from overflowing.
    ShowNumber(scoreLabel, SaturatedAdd(play.MissileScore(), play.CoinScore()));
    if (timeLabel) timeLabel->SetText(TimeText(play.TimeScore()));
    ShowNumber(totalScoreLabel, ScoreData::ScoreCalculation(play));
    isRewarded = false;
    adsReward->SetActive(true);
    ShowBlast();
    OpenTweening();
}

// One shift is applied to all parts, so their order among themselves survives: depths 40 and 41
// have a lowest of 40, a shift of 1 - 40 = -39, and end at 1 and 2. With panels from 3 up, the
// parts may span only two depths to stay below them. A blast without parts changes nothing.
void RestartMenu::LayBlastOverMask() {
    if (!blast || !mask) return;
    // The explosion is the play's own, drawn at the play's depths: it keeps their order (smoke, fire,
    // flash) but moves just above the mask, under the panels (from depth 3 up).
    std::vector<engine::Renderable*> parts;
    blast->GetComponentsInChildren(parts, true);
    int lowest = std::numeric_limits<int>::max();
    for (const engine::Renderable* part : parts) lowest = std::min(lowest, part->depth());
    const int shift = kBlastDepth - lowest;
    for (engine::Renderable* part : parts) part->SetDepth(part->depth() + shift);
}

void RestartMenu::ShowBlast() {
    if (!blast) return;
    blast->SetActive(false);  // a blast still going from the last game over starts again
    InGameManager& game = InGameManager::Instance();
    PlayerFighter* jet = game.Player();
    engine::Camera* play = game.MainCamera();
    engine::Camera* ui = FormManager::Instance().CurrentCamera();
    if (!jet || !play || !ui) return;  // a play ends only when the jet is hit: it goes down where it is
    // The UI camera sees the same units as the play camera: the same place on the screen.
    engine::Vector3 screen = play->WorldToScreenPoint(jet->transform().position());
    engine::Vector3 at = ui->ScreenToWorldPoint(screen);
    // Only x and y follow the jet; the blast keeps its own z, whatever depth the conversion
    // between the cameras yields.
    blast->transform().SetPosition({at.x, at.y, blast->transform().position().z});
    blast->SetActive(true);  // its particle systems play as they wake
}

// Pops left from an earlier reveal are stopped before the scales are reset, or they would go on
// scaling panels that should wait at nothing. The mask is first shrunk with the others, then set
// to its larger start.
void RestartMenu::OpenTweening() {
    StopReveal();
    for (engine::GameObject* panel : panels) panel->transform().SetLocalScale({0.0f, 0.0f, 1.0f});
    mask->transform().SetLocalScale({kMaskStartScale, kMaskStartScale, 1.0f});
    ObjectTweening(panels, 0);
    SoundManager::Instance().PlayEffectSound(kOpenSound, 1.0f, false);
}

// Needs an index inside the list. With ten panels, index 0 pops the mask and index 9 finds no next
// one and ends the chain, after about 10 x 0.3 = 3 seconds. The span passed in supplies this pop
// and the length; the later pops come from the member list.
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

// Runs both on closing and at the start of a reveal. In OpenInit the reveal follows right after
// ShowBlast, so the blast is switched off only when the form is not open. Since each pop is
// started by the one before, stopping the running one also ends the rest of the chain.
void RestartMenu::StopReveal() {
    if (blast && !IsOpen()) blast->SetActive(false);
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

// The tap itself grants nothing; the coins change only when the ad service calls back. The
// callback holds this form's pointer, so the form has to outlive the video.
void RestartMenu::OnAdsReward() {
    AdsManager::Instance().GetAdsRewarded().ShowAds([this] { OnReward(); });
}

void RestartMenu::OnReward() {
    if (isRewarded) return;  // one doubling per game over, however often the video pays
    isRewarded = true;
    adsReward->SetActive(false);
    InGameManager& game = InGameManager::Instance();
    ScoreData play = game.CurrentScoreData();
    // The play's data was read as a copy, so the result must be stored back to count. Adding the
    // coins to themselves turns 120 into 240; the score and total labels are not rewritten.
    game.SetCurrentScoreData(ScoreData::AddCoinData(play, play.CoinData()));
    AnalyticsManager::Instance().SendMessage(kRewardEvent);
}

}  // namespace contrail

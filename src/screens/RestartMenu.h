#pragma once
// The game-over screen. It shows the finished play's results (best score, score, time, total and the
// coins earned) one panel at a time, each popping up with a slight overshoot and a whoosh, and offers
// play again, home, the shop and a rewarded video that doubles the coins earned, once per game over.
// The back key acts as home, also while the panels are still popping. The form never closes itself:
// leaving the game-over mode closes it and credits the coins shown.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "ui/Form.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace contrail {

class RestartMenu : public Form, public HomeButtonForm {
public:
    static constexpr const char* kKey = "UIForm.RestartMenu";
    static constexpr const char* kShopKey = "UIForm.ShopUIForm";
    static constexpr float kPopSeconds = 0.3f;  // each panel's pop
    static constexpr float kMaskStartScale = 0.1f;  // the backdrop grows from here, the panels from 0
    static constexpr int kPanelCount = 10;
    static constexpr const char* kOpenSound = "GameOverUI";  // with the first panel
    static constexpr const char* kPopSound = "AirEffect";    // with each later panel
    // Analytics events.
    static constexpr const char* kRestartEvent = "play_continue";
    static constexpr const char* kHomeEvent = "play_fail_home";
    static constexpr const char* kRewardEvent = "ad_play_fail";
    // The panel of the three buttons, which pops last, its buttons, and the rewarded video's button.
    static constexpr std::string_view kButtonFormPath = "ButtonForm";
    static constexpr std::string_view kRestartPath = "ButtonForm/ReStart";
    static constexpr std::string_view kHomePath = "ButtonForm/Home";
    static constexpr std::string_view kShopPath = "ButtonForm/Shop";
    static constexpr std::string_view kAdRewardPath = "AdReward";
    static constexpr std::string_view kBlastPath = "Blast";
    static constexpr int kBlastDepth = 1;  // the mask is at 0, the panels from 3

    std::string ClassName() const override { return "RestartMenu"; }
    std::string_view FocusStart() const override { return kRestartPath; }
    std::span<const std::string_view> BoundChildren() const override { return kBoundPaths; }
    void Start() override;
    // Shows the coins earned, rewritten only when the number changed.
    void Update() override;

    // The open event: the results, the rewarded-video button shown again, the staged reveal.
    void OpenInit();
    // Every panel shrinks to nothing (the backdrop to a tenth) and they pop one after another.
    void OpenTweening();
    // Pops panel `index` of tweenObject; when it is done the next one pops.
    void ObjectTweening(std::span<engine::GameObject* const> tweenObject, int index);
    void OnRestartButton();
    void OnHomeButton() override;
    void OpenShop();
    void OnAdsReward();
    // The video paid out: the button goes and the play's coins double.
    void OnReward();

    // "mm:ss.hh" of a time in seconds, as the play's timer shows it (minutes take a third digit past 99).
    static std::string TimeText(float seconds);

    // The panels in the order they pop.
    std::span<engine::GameObject* const> Panels() const { return panels; }

private:
    static constexpr std::string_view kBoundPaths[] = {
        kButtonFormPath, kRestartPath,      kHomePath,         kShopPath,         kAdRewardPath,
        "Mask2",        "Top/GameOver",       "Top/Result",      "Reward",          "CurrentScore",
        "TotalScore",   "Time",               "Coin",            "BestScore/Label", "CurrentScore/Label",
        "Coin/Label",   "Time/Label",         "TotalScore/Label", kBlastPath};

    // The jet's explosion once more, over the mask and under the panels, where the jet went down: the
    // form opens in the frame of the hit, and its mask would otherwise dim the blast at once.
    void ShowBlast();
    void LayBlastOverMask();
    // Subscribes a button's clicks to an action (the click sound is the button's own).
    void OnClick(engine::GameObject* button, void (RestartMenu::*action)());
    // Stops every pop of the last opening, so a reveal cut short does not carry on off screen.
    void StopReveal();
    void ShowCoins(int coins);
    static void ShowNumber(engine::Label* label, int value);

    engine::GameObject* buttonForm = nullptr;     // play again, home, shop
    engine::GameObject* restartButton = nullptr;
    engine::GameObject* homeButton = nullptr;
    engine::GameObject* shopButton = nullptr;
    engine::GameObject* adsReward = nullptr;      // the rewarded video that doubles the coins
    engine::GameObject* mask = nullptr;           // the dimmed backdrop
    engine::GameObject* blast = nullptr;          // the jet's explosion, drawn between the mask and the panels
    engine::GameObject* gameOver = nullptr;       // the title
    engine::GameObject* result = nullptr;         // the results heading
    engine::GameObject* reward = nullptr;         // the reward heading
    engine::GameObject* score = nullptr;
    engine::GameObject* totalScore = nullptr;
    engine::GameObject* time = nullptr;
    engine::GameObject* coin = nullptr;
    engine::Label* bestScoreLabel = nullptr;
    engine::Label* scoreLabel = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Label* timeLabel = nullptr;
    engine::Label* totalScoreLabel = nullptr;
    std::array<engine::GameObject*, kPanelCount> panels{};  // see Panels
    int shownCoins = -1;     // the number coinLabel shows (-1: none yet)
    bool isRewarded = false;  // the video has paid out in this game over
};

}  // namespace contrail

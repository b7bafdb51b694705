#pragma once
// The home screen of the in-game scene: the title, the coin and diamond counters and the best score at
// the top, the selected fighter large in the middle, the start button and a row of round buttons at the
// bottom. The start button begins a play; the shop button opens the shop, the fighter and the store
// button the fighter store, the counters the shop at their sections; the leaderboard and achievement
// buttons open the game services' screens. The gear folds a column of vibration, sound and hand
// buttons out of itself while a mask darkens the menu to half-black. A watched video pays 20 diamonds,
// which fly from its button to the shop button; the remove-ads button grants the removal at once and
// hides; the reward-points buttons show only where the service is offered, and there the "off" form
// opens by itself once after the company splash while no account is linked. On every opening the best
// score is read from the save record again and the video button lights up.

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "data/PlayerData.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "screens/SettingSwitches.h"
#include "ui/Form.h"

namespace engine {
class BoxCollider;
class Button;
class GameObject;
class Label;
class SpriteWidget;
}  // namespace engine

namespace contrail {

class MainMenu : public Form {
public:
    static constexpr const char* kKey = "UIForm.MainMenu";
    static constexpr const char* kTemplate = "Prefab/GameObject/UI/MainMenu";
    static constexpr const char* kPlayStartEvent = "play_start";      // analytics: the start button
    static constexpr const char* kSelectPlayerEvent = "select_player";  // + the fighter id in three digits
    static constexpr const char* kShopEvent = "shop";                  // analytics: the shop opened
    static constexpr const char* kSettingEvent = "setting";            // analytics: the settings column out
    static constexpr const char* kRewardEvent = "btn_main_rewards";    // analytics: a video paid out
    static constexpr const char* kShopForm = "UIForm.ShopUIForm";
    static constexpr const char* kStoreForm = "UIForm.PlayerStore";
    static constexpr const char* kRbOffForm = "UIForm.RbOffUIForm";  // reward points: no account linked
    static constexpr const char* kRbOnForm = "UIForm.RbOnUIForm";    // reward points: account linked
    static constexpr const char* kRemoveAdsId = "remove_ads";
    static constexpr const char* kDiamondMaterial = "Icon_Diamond";  // the sprite of the reward burst
    static constexpr const char* kKoreaCode = "kr";  // the reward-points service shows where the country has this
    static constexpr int kRewardDiamonds = 20;   // paid for one watched video
    static constexpr int kRewardParticles = 20;  // diamonds per second of the burst
    static constexpr float kMaskAlpha = 0.5f;  // how dark the menu gets while the settings column is out
    static constexpr float kMaskRate = 10.0f;  // share of the way to the mask's goal per second
    static constexpr float kHoverHeight = 14.0f;   // UI units the shown fighter rises and sinks
    static constexpr float kHoverSeconds = 1.2f;   // one rise (or one sink)
    static constexpr float kSettingSeconds = 0.4f;  // the column's fold out and fold in
    static constexpr float kSettingStep = 120.0f;   // UI units between the buttons of the column
    static constexpr float kSettingAngle = 270.0f;  // the gear's turn while the column is out
    static constexpr float kBumpScale = 1.2f;      // the shop button's jump per landed diamond
    static constexpr float kBumpSeconds = 0.2f;
    static constexpr engine::Color kDimColor{0.3f, 0.3f, 0.3f, 0.6f};  // the video button while unusable
    // The buttons that start a play and lead to the shop and the fighter store.
    static constexpr std::string_view kStartPath = "BottomForm/Bottom/StartButton";
    static constexpr std::string_view kShopPath = "BottomForm/Bottom/ShopButton";
    static constexpr std::string_view kFighterPath = "BottomForm/Center/FighterButton";
    static constexpr std::string_view kStorePath = "BottomForm/Center/StoreButton";
    static constexpr std::string_view kPaths[] = {
        "BottomForm", "TopForm", "Mask", kStartPath, kShopPath,
        kFighterPath, "BottomForm/Center/FighterButton/Sprite", kStorePath,
        "BottomForm/Bottom/RankButton", "BottomForm/Bottom/AchieveButton", "BottomForm/Bottom/Setting",
        "BottomForm/Bottom/Vibration", "BottomForm/Bottom/Vibration/Icon", "BottomForm/Bottom/Sound",
        "BottomForm/Bottom/Sound/Icon", "BottomForm/Bottom/HandSetting", "BottomForm/Bottom/HandSetting/Icon",
        "BottomForm/BottomLeft/AdReward", "BottomForm/BottomLeft/AdReward/Icon", "BottomForm/BottomLeft/RB_On",
        "BottomForm/BottomLeft/RB_Off", "BottomForm/BottomLeft/AdButton", "TopForm/Top/BestScore/Label",
        "TopForm/Top/Coin", "TopForm/Top/Coin/Label", "TopForm/Top/Diamond", "TopForm/Top/Diamond/Label",
        "BottomForm/Bottom/SettingCaption"};

    std::string ClassName() const override { return "MainMenu"; }
    std::string_view FocusStart() const override { return kStartPath; }
    std::span<const std::string_view> BoundChildren() const override { return kPaths; }
    void Start() override;
    // The reward-points buttons, the mask's fade, the remove-ads button, the icons and the counters.
    void Update() override;
    void Destroy() override;

    // The start button: the analytics events, then a new play.
    void OnStartEvent();
    void OnShopOpen();
    void OnLeaderBoardOpen();
    void OnAchieveOpen();
    // The gear: folds the settings column out, or in when it is out.
    void OnSetting();
    void OpenSetting();
    void CloseSetting();
    void OnOffVibration();
    void OnMuteSound();
    void OnHandSetting();
    // The video button: shows a rewarded video if one has loaded.
    void ShowAds();
    void RemoveAds();
    // The reward-points buttons: the "off" form while no account is linked, else the "on" form.
    void PushRB();
    // The fighter and the store button: the fighter store, the fighter hidden meanwhile.
    void CloseAndOpenPlayerStore();
    // The counters: the shop, sprung to its coin (diamond) packs.
    void ShowCoinShop();
    void ShowDiamondShop();

    // Shows or hides the fighter button (the fighter store hides it while it is open).
    void FighterActive(bool param);
    // A fighter chosen in the store: the button shows it and the next start reports it.
    void SelectFighter(const PlayerData& playerData);
    // Names a switch's new state on the line beside the settings column.
    void ShowCaption(const char* key);
    // Shows or hides the settings column's three buttons, its caption and the mask; the fighter
    // store's round button, which the column's top would cover, gives way while the column is out.
    void ActiveSettings(bool param);
    // The video button usable and lit, or dimmed and not pressable.
    void AdRewardOn();
    void AdRewardOff();
    // The burst of diamonds from the video button to the shop button.
    void RewardAds();

    engine::GameObject* FighterButton() const { return fighterButton; }
    void SetFighterButton(engine::GameObject* button) { fighterButton = button; }

    // The analytics name of a chosen fighter: "select_player" and the id in at least three digits.
    static std::string SelectPlayerEvent(int id);

    bool isSettingOn = false;      // the settings column is out
    bool isFighterSelect = false;  // a fighter was chosen in the store since the last start
    bool rbPopup = false;          // the reward-points "off" form has opened by itself once
    PlayerData selectFighter;      // that fighter, for the analytics event

private:
    void MainMenu_OpenEvent();
    // A watched video paid out: the diamonds on the record, the burst once the video closes.
    void OnVideoReward();
    // One diamond of the burst landed (false), or the last one did (true).
    void OnDiamondArrival(bool last);
    // The shown fighter hovers over its glow while the menu is open.
    void StartHover();
    void StopHover();
    // Calls `action` on each click of the button at that object (none: nothing).
    void OnClick(engine::GameObject* object, void (MainMenu::*action)());
    // The fighter button shows the catalog's sprite of the saved fighter.
    void ShowSavedFighter();
    void UpdateRewardPoints();
    void UpdateIcons();
    // Rewrites a counter only when its number changed since it was last written.
    static void ShowCount(engine::Label* label, int value, int& shown);
    static void ShowSprite(engine::SpriteWidget* sprite, const char* name);

    engine::GameObject* bottomForm = nullptr;
    engine::GameObject* topForm = nullptr;
    engine::GameObject* startUI = nullptr;
    engine::GameObject* shopUI = nullptr;
    engine::GameObject* fighterButton = nullptr;
    engine::SpriteWidget* fighterSprite = nullptr;
    float fighterSpriteY = 0.0f;  // the sprite's resting height, from which it hovers
    engine::GameObject* storeButton = nullptr;
    engine::GameObject* rankingButton = nullptr;
    engine::GameObject* achieveButton = nullptr;
    engine::GameObject* setting = nullptr;
    engine::GameObject* vibration = nullptr;
    engine::GameObject* sound = nullptr;
    engine::GameObject* handSetting = nullptr;
    engine::SpriteWidget* mask = nullptr;  // darkens the menu while the settings column is out
    engine::Label* settingCaption = nullptr;  // names the switch last pressed
    engine::SpriteWidget* vibrationSprite = nullptr;
    engine::SpriteWidget* soundSprite = nullptr;
    engine::SpriteWidget* handSprite = nullptr;
    engine::GameObject* adRewardButton = nullptr;
    engine::SpriteWidget* adRewardSprite = nullptr;
    engine::BoxCollider* rewardButtonCollider = nullptr;  // enabled: the video button can be pressed
    engine::GameObject* rbBtn_on = nullptr;   // reward-points account linked
    engine::GameObject* rbBtn_off = nullptr;  // reward-points account not linked
    engine::GameObject* adsButton = nullptr;  // removes the interstitials
    engine::Label* bestScore = nullptr;
    engine::GameObject* coinCounter = nullptr;
    engine::GameObject* diamondCounter = nullptr;
    engine::Label* coinLabel = nullptr;
    engine::Label* diamondLabel = nullptr;
    int coinShown = -1;     // the number the coin counter shows (-1: none yet)
    int diamondShown = -1;  // the number the diamond counter shows
    engine::HandlerId loadedHandler = 0;  // AdRewardOn on the rewarded-video slot's next load (0: none)
    engine::HandlerId closeHandler = 0;   // RewardAds on the paid video's close (0: none)
};

}  // namespace contrail

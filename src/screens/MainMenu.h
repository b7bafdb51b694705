#pragma once
// The home screen of the in-game scene: the title and the best score at the top, the selected fighter
// large in the middle, the start button and a row of round buttons at the bottom. The start button
// begins a play; the leaderboard and achievement buttons open the game services' screens. The shop,
// the fighter store, the settings column, the rewarded video, the removal of ads and the reward-points
// buttons stand in their places, dimmed and not pressable, until their screens exist. On every opening
// the best score is read from the save record again.

#include <span>
#include <string>
#include <string_view>

#include "data/PlayerData.h"
#include "engine/core/Color.h"
#include "ui/Form.h"

namespace engine {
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
    static constexpr float kMaskAlpha = 0.5f;  // how dark the menu gets while the settings column is out
    static constexpr float kMaskRate = 10.0f;  // share of the way to the mask's goal per second
    static constexpr float kHoverHeight = 14.0f;   // UI units the shown fighter rises and sinks
    static constexpr float kHoverSeconds = 1.2f;   // one rise (or one sink)
    static constexpr std::string_view kPaths[] = {
        "BottomForm", "TopForm", "Mask", "BottomForm/Bottom/StartButton", "BottomForm/Bottom/ShopButton",
        "BottomForm/Center/FighterButton", "BottomForm/Center/FighterButton/Sprite", "BottomForm/Bottom/RankButton",
        "BottomForm/Bottom/AchieveButton", "BottomForm/Bottom/Setting", "BottomForm/Bottom/Vibration",
        "BottomForm/Bottom/Sound", "BottomForm/Bottom/Sound/Icon", "BottomForm/Bottom/HandSetting",
        "BottomForm/Bottom/HandSetting/Icon", "BottomForm/BottomLeft/AdReward", "BottomForm/BottomLeft/AdReward/Icon",
        "BottomForm/BottomLeft/RB_On", "BottomForm/BottomLeft/RB_Off", "BottomForm/BottomLeft/AdButton",
        "TopForm/Top/BestScore/Label"};

    std::string ClassName() const override { return "MainMenu"; }
    std::span<const std::string_view> BoundChildren() const override { return kPaths; }
    void Start() override;
    // The reward-points buttons by the client's country and state, and the settings mask's fade.
    void Update() override;

    // The start button: the analytics events, then a new play.
    void OnStartEvent();
    void OnLeaderBoardOpen();
    void OnAchieveOpen();

    // Shows or hides the fighter button (the fighter store hides it while it is open).
    void FighterActive(bool param);
    // A fighter chosen in the store: the button shows it and the next start reports it.
    void SelectFighter(const PlayerData& playerData);
    // Shows or hides the settings column's three buttons and the mask.
    void ActiveSettings(bool param);

    engine::GameObject* FighterButton() const { return fighterButton; }
    void SetFighterButton(engine::GameObject* button) { fighterButton = button; }

    // The analytics name of a chosen fighter: "select_player" and the id in at least three digits.
    static std::string SelectPlayerEvent(int id);

    bool isSettingOn = false;      // the settings column is out
    bool isFighterSelect = false;  // a fighter was chosen in the store since the last start
    PlayerData selectFighter;      // that fighter, for the analytics event

private:
    void MainMenu_OpenEvent();
    // The shown fighter hovers over its glow while the menu is open.
    void StartHover();
    void StopHover();
    // Calls `action` on each click of the button at that object (none: nothing).
    void OnClick(engine::GameObject* object, void (MainMenu::*action)());
    // The fighter button shows the catalog's sprite of the saved fighter.
    void ShowSavedFighter();

    engine::GameObject* bottomForm = nullptr;
    engine::GameObject* topForm = nullptr;
    engine::GameObject* startUI = nullptr;
    engine::GameObject* shopUI = nullptr;
    engine::GameObject* fighterButton = nullptr;
    engine::SpriteWidget* fighterSprite = nullptr;
    float fighterSpriteY = 0.0f;  // the sprite's resting height, from which it hovers
    engine::GameObject* rankingButton = nullptr;
    engine::GameObject* achieveButton = nullptr;
    engine::GameObject* setting = nullptr;
    engine::GameObject* vibration = nullptr;
    engine::GameObject* sound = nullptr;
    engine::GameObject* handSetting = nullptr;
    engine::SpriteWidget* mask = nullptr;  // darkens the menu while the settings column is out
    engine::SpriteWidget* soundSprite = nullptr;
    engine::SpriteWidget* handSprite = nullptr;
    engine::GameObject* adRewardButton = nullptr;
    engine::SpriteWidget* adRewardSprite = nullptr;
    engine::GameObject* rbBtn_on = nullptr;   // reward-points account linked
    engine::GameObject* rbBtn_off = nullptr;  // reward-points account not linked
    engine::GameObject* adsButton = nullptr;  // removes the interstitials
    engine::Label* bestScore = nullptr;
};

}  // namespace contrail

#pragma once
// The HUD over a running play: the clock (white turning red over the first two minutes, then
// pulsing), the running score, the pause button and the two item buttons (flare and EMP) with their
// counts, on the side the hand setting chooses. Its widgets slide in when it opens, out when the game
// pauses and back on resume. A pointing finger shows a beginner the item buttons; the first three
// plays of a player each get a flare and an EMP as a gift. Every ten seconds of play it reports
// play time to the reward-points client.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "data/ButtonDirection.h"
#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "game/PlayHud.h"
#include "ui/Form.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace contrail {

class FixedItemButton;

class InGameMainUI : public Form, public PlayHud, public PausableForm {
public:
    using BUTTON_DIRECTION = contrail::BUTTON_DIRECTION;

    static constexpr const char* kKey = "UIForm.InGameMainUI";
    static constexpr const char* kPauseFormKey = "UIForm.PauseForm";
    static constexpr float kSlideDistance = 300.0f;  // UI units the top widgets move up to hide
    static constexpr float kItemHideOffset = 300.0f; // UI units the item buttons move toward the edge to hide
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kFingerLift = 60.0f;      // the finger bobs toward button 1's y + this
    static constexpr float kFingerLegSeconds = 0.5f;
    static constexpr float kPulseFrom = 1.3f;        // the timer's scale at the start of each pulse
    static constexpr float kPulseSeconds = 1.0f;
    static constexpr float kRedSeconds = 120.0f;     // the timer is red, and pulses, from here on
    static constexpr float kReportSeconds = 10.0f;   // play time is reported every this many seconds
    static constexpr float kSecondStepFrom = 60.0f;  // reports after this are worth 2 points (3 after kRedSeconds)
    static constexpr int kGiftPlays = 3;             // plays that receive the beginner's gift
    static constexpr int kGiftItemCap = 5;           // the gift never raises an item above this
    static constexpr int kCountCap = 5;              // the "/5" of the count labels
    static constexpr std::string_view kPaths[] = {
        "Top", "TopLeft", "TopRight", "BottomRight", "BottomLeft", "Top/Pause", "TopLeft/Timer", "TopRight/Score",
        "BottomRight/ItemButtons", "BottomRight/ItemButtons/ItemButton1", "BottomRight/ItemButtons/ItemButton2",
        "BottomRight/ItemButtons/ItemButton1/Label", "BottomRight/ItemButtons/ItemButton2/Label",
        "BottomRight/ItemButtons/Finger"};

    std::string ClassName() const override { return "InGameMainUI"; }
    // The arrows steer the jet and Space, E and Shift fire the items: no focus in a play.
    bool TakesFocus() const override { return false; }
    std::span<const std::string_view> BoundChildren() const override { return kPaths; }
    void Start() override;
    // The count labels and the score, each rewritten only when its number changed; the controller's
    // Start, or the controller being unplugged, pauses the play.
    void Update() override;
    void FixedUpdate() override {}

    void SetTimer(float time) override;
    void SetItem(std::span<Item* const> itemArr) override;
    void AddTutorialItem() override;
    void GameResume() override;
    // Opens the pause form and slides the controls out.
    void OnPauseEvent() override;

    void ItemButton1Event() { UseItem(0); }
    void ItemButton2Event() { UseItem(1); }
    // Slide-in, on every opening.
    void OpenTweening();
    // Slide-out, when the game pauses.
    void PauseTweening();
    // Stores the side, attaches the item buttons to its corner and puts them at their hidden place.
    void ChangeItemDirection(BUTTON_DIRECTION direction);
    // Attaches the item buttons to the corner of the current side.
    void InitItemPivot();

    BUTTON_DIRECTION ButtonDirection() const { return buttonDirection; }
    void SetButtonDirection(BUTTON_DIRECTION direction) { buttonDirection = direction; }

    // The text of the clock at `time` seconds: mm:ss.hh, minutes with at least two digits.
    static std::string TimerText(float time);
    // The colour of the clock before the two-minute mark: white blending to red.
    static engine::Color TimerColor(float time);
    // The points reported for a play-time step at `time` seconds.
    static int ReportPoints(float time);

    engine::GameObject* PauseUI() const { return pauseUI; }
    engine::GameObject* TimerUI() const { return timerUI; }
    engine::GameObject* ItemButtonParent() const { return itemButtonParent; }
    engine::GameObject* FingerObject() const { return fingerObject; }
    engine::Label* TimerLabel() const { return timerLabel; }
    engine::Label* ScoreLabel() const { return scoreLabel; }
    FixedItemButton* ItemUi(int i) const { return itemUi[static_cast<std::size_t>(i)]; }
    engine::Label* CountLabel(int i) const { return uiCountLabels[static_cast<std::size_t>(i)]; }
    engine::Vector3 BasicItemPos() const { return basicItemPos; }
    engine::Vector3 ItemDirection() const { return itemDirection; }
    bool IsTimerTweeningStart() const { return isTimerTweeningStart; }
    std::int64_t BeforeTime() const { return beforeTime; }

private:
    void ItemButtonInit();
    // Start, or an unplugged controller, opens the pause form while a play runs.
    void PadPause();
    void UseItem(int slot);
    // Slides `target` from `from` to `to` in the slide time.
    static void Slide(engine::GameObject* target, engine::Vector3 from, engine::Vector3 to, bool unscaled);
    void ShowTimer(float time);
    void ShowCount(int slot, int count);
    void ShowScore(int score);

    engine::GameObject* pauseUI = nullptr;
    engine::GameObject* timerUI = nullptr;
    engine::GameObject* itemButtonParent = nullptr;
    engine::GameObject* fingerObject = nullptr;
    engine::Label* timerLabel = nullptr;
    engine::Label* scoreLabel = nullptr;
    std::array<FixedItemButton*, 2> itemUi{};
    std::array<engine::Label*, 2> uiCountLabels{};
    engine::Vector3 basicPausePos;  // resting local positions
    engine::Vector3 basicTimerPos;
    engine::Vector3 basicItemPos;   // of the item buttons on the current side
    engine::Vector3 basicScorePos;
    engine::Vector3 itemDirection{kItemHideOffset, 0.0f, 0.0f};  // from resting to hidden, toward the edge
    bool isTimerTweeningStart = false;  // the two-minute pulse is running
    std::int64_t beforeTime = 0;        // whole seconds of the previous SetTimer
    BUTTON_DIRECTION buttonDirection = BUTTON_DIRECTION::RIGHT;

    // What the labels show now, so that a frame whose numbers did not change writes nothing.
    std::int64_t shownHundredths = -1;
    std::array<int, 2> shownCounts{-1, -1};
    int shownScore = -1;
};

}  // namespace contrail

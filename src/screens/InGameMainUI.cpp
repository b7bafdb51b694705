/*
 * Puts the play's clock, score, pause button and item buttons on screen and moves them in and out.
 * Start binds the widgets and records where each one rests; later slides are computed from those
 * resting places, so they must be read before anything moves. Opening, pausing and resuming share
 * Slide, which replaces a tween already running on its target. The play pushes its time in through
 * SetTimer, while Update pulls the item counts and the score. The label writers remember the last
 * number shown and skip a write when it has not changed.
 */
#include "screens/InGameMainUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "data/DataManager.h"
#include "data/SaveData.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "game/GameNormalMode.h"
#include "game/InGameManager.h"
#include "items/FixedItemButton.h"
#include "items/Item.h"
#include "services/RewardPoints.h"
#include "ui/ChildPath.h"
#include "ui/FormManager.h"

namespace contrail {

namespace {
constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kLongestTime = 1.0e9f;  // beyond any play; keeps the clock's whole numbers in range

// The play's seconds as the clock reads them: never negative, never past kLongestTime.
float ClockTime(float time) { return std::isnan(time) ? 0.0f : std::clamp(time, 0.0f, kLongestTime); }

// The fraction is dropped, so 59.99 counts as 59. Clamping first keeps the cast defined for NaN,
// negative and huge times.
std::int64_t WholeSeconds(float time) { return static_cast<std::int64_t>(ClockTime(time)); }
// Truncated in float, as the clock has always counted its hundredths.
std::int64_t Hundredths(float time) { return static_cast<std::int64_t>(ClockTime(time) * 100.0f); }
}  // namespace

void InGameMainUI::Start() {
    Form::Start();
    isPopUpWindow = true;
    pauseUI = ChildAt(uiObject, "Top/Pause");
    timerUI = ChildAt(uiObject, "TopLeft/Timer");
    timerLabel = timerUI->GetComponent<engine::Label>();
    scoreLabel = ComponentAt<engine::Label>(uiObject, "TopRight/Score");
    // Pause and Timer must exist in the form, as both are used unchecked. Without a Button
    // component the click is simply not wired.
    if (auto* button = pauseUI->GetComponent<engine::Button>())
        button->onClick.Add([this] { OnPauseEvent(); });
    OpenEvent.Add([this] { OpenTweening(); });
    ItemButtonInit();
    // Read while the layout is still untouched: a hidden place is a resting place plus an offset,
    // so a value taken in mid-slide would shift all later slides.
    basicPausePos = pauseUI->transform().localPosition();
    basicTimerPos = timerUI->transform().localPosition();
    basicScorePos = ChildAt(uiObject, "TopRight/Score")->transform().localPosition();
}

void InGameMainUI::ItemButtonInit() {
    itemButtonParent = ChildAt(uiObject, "BottomRight/ItemButtons");
    const char* names[] = {"ItemButton1", "ItemButton2"};
    for (std::size_t i = 0; i < itemUi.size(); ++i) {
        engine::GameObject* button = ChildAt(itemButtonParent, names[i]);
        itemUi[i] = button->GetComponent<FixedItemButton>();
        uiCountLabels[i] = ComponentAt<engine::Label>(button, "Label");
        // The slot index is captured by value, so each button keeps firing its own slot after the
        // loop ends.
        if (auto* click = button->GetComponent<engine::Button>())
            click->onClick.Add([this, i] { UseItem(static_cast<int>(i)); });
    }
    // Must come before InitItemPivot, which rewrites the x of this position for the chosen side.
    basicItemPos = itemButtonParent->transform().localPosition();
    fingerObject = ChildAt(itemButtonParent, "Finger");
    const float buttonY = ChildAt(itemButtonParent, names[0])->transform().localPosition().y;
    // One leg lasts half a second, so a full bob up and down takes one second.
    engine::Tween::MoveLocalY(fingerObject, buttonY + kFingerLift, kFingerLegSeconds).SetLoops(-1, engine::LoopType::Yoyo);
    InitItemPivot();
}

// Mirrors the resting x by sign alone, so repeated calls give the same result. With a layout x of
// -150, the right side rests at -150 and hides at 150, while the left side rests at 150 and hides
// at -150.
void InGameMainUI::InitItemPivot() {
    if (!itemButtonParent) return;
    const bool right = buttonDirection == BUTTON_DIRECTION::RIGHT;
    engine::GameObject* anchor = ChildAt(uiObject, right ? "BottomRight" : "BottomLeft");
    itemDirection = {right ? kItemHideOffset : -kItemHideOffset, 0.0f, 0.0f};
    basicItemPos.x = right ? -std::fabs(basicItemPos.x) : std::fabs(basicItemPos.x);
    if (anchor) itemButtonParent->transform().SetParent(&anchor->transform(), true);
}

void InGameMainUI::ChangeItemDirection(BUTTON_DIRECTION direction) {
    buttonDirection = direction;
    InitItemPivot();
    // Set after the change of parent, because the position is local to the new corner.
    if (itemButtonParent) itemButtonParent->transform().SetLocalPosition(basicItemPos + itemDirection);
}

void InGameMainUI::Slide(engine::GameObject* target, engine::Vector3 from, engine::Vector3 to, bool unscaled) {
    if (!target) return;
    engine::Tween::KillAll(target);  // a slide still under way gives way to the new one
    // The start is set at once, so the target does not show a frame at its old place before the
    // tween moves it.
    target->transform().SetLocalPosition(from);
    engine::Tween::MoveLocal(target, to, kSlideSeconds).SetEase(engine::Ease::OutSine).SetUpdate(unscaled);
}

void InGameMainUI::OpenTweening() {
    // The side is read from the save record at each opening, so a changed hand setting takes
    // effect here. It comes before the slides because it sets both ends of the item buttons' path.
    ChangeItemDirection(DataManager::Instance().CurrentRecord().buttonDirection);
    const engine::Vector3 up{0.0f, kSlideDistance, 0.0f};
    Slide(pauseUI, basicPausePos + up, basicPausePos, true);
    Slide(itemButtonParent, basicItemPos + itemDirection, basicItemPos, true);
    engine::Tween::KillAll(timerUI);  // the pulse of the last play ends here
    timerUI->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    // Lets SetTimer start a new pulse when this play reaches two minutes. The colour needs no
    // reset, since a time near zero blends to white.
    isTimerTweeningStart = false;
    Slide(timerUI, basicTimerPos + up, basicTimerPos, false);
    Slide(ChildAt(uiObject, "TopRight/Score"), basicScorePos + up, basicScorePos, false);
}

// Hides just the controls; the clock and the score stay in view during the pause.
void InGameMainUI::PauseTweening() {
    if (!pauseUI) return;  // never started
    // To the hidden places themselves, so that a pause during the slide-in hides them all the same.
    Slide(pauseUI, pauseUI->transform().localPosition(), basicPausePos + engine::Vector3{0.0f, kSlideDistance, 0.0f}, true);
    Slide(itemButtonParent, itemButtonParent->transform().localPosition(), basicItemPos + itemDirection, true);
}

void InGameMainUI::GameResume() {
    if (!pauseUI) return;  // never started: nothing to bring back
    // The side may have changed during the pause. This puts the buttons at the hidden place of the
    // current side, and the slide below starts from there.
    ChangeItemDirection(DataManager::Instance().CurrentRecord().buttonDirection);
    Slide(pauseUI, pauseUI->transform().localPosition(), basicPausePos, true);
    Slide(itemButtonParent, itemButtonParent->transform().localPosition(), basicItemPos, true);
}

void InGameMainUI::OnPauseEvent() {
    FormManager::Instance().OpenWindow(kPauseFormKey);
    PauseTweening();
}

void InGameMainUI::UseItem(int slot) {
    FixedItemButton* button = itemUi[static_cast<std::size_t>(slot)];
    // An empty slot does nothing, but the click still puts the finger away.
    if (Item* item = button ? button->GetItem() : nullptr) item->ActiveItem();
    if (fingerObject) fingerObject->SetActive(false);
}

void InGameMainUI::SetItem(std::span<Item* const> itemArr) {
    // Entries beyond the two slots are ignored, and a slot without an entry keeps the item it had.
    for (std::size_t i = 0; i < itemArr.size() && i < itemUi.size(); ++i)
        if (itemUi[i]) itemUi[i]->SetItem(itemArr[i]);
}

void InGameMainUI::AddTutorialItem() {
    DataManager& data = DataManager::Instance();
    // The counter rises with each gift, so the values 0, 1 and 2 give one and 3 ends them. The
    // flag is taken before the record changes, so the third gift still shows the finger.
    const bool gift = data.CurrentRecord().tutorialPlayTime < kGiftPlays;
    data.Update([gift](SaveData& save) {
        if (!gift) return;
        // A gift adds one of each up to the cap; it never takes away what a player bought beyond it.
        if (save.flare < kGiftItemCap) save.flare += 1;
        if (save.emp < kGiftItemCap) save.emp += 1;
        save.tutorialPlayTime += 1;
    });
    if (fingerObject) fingerObject->SetActive(gift);
}

void InGameMainUI::Update() {
    PadPause();
    for (std::size_t i = 0; i < itemUi.size(); ++i) {
        Item* item = itemUi[i] ? itemUi[i]->GetItem() : nullptr;
        // An empty slot reads as 0/5.
        ShowCount(static_cast<int>(i), item ? item->usageCount : 0);
    }
    if (!InGameManager::HasInstance()) return;
    // The seconds survived join the score only when the play ends.
    const ScoreData score = InGameManager::Instance().CurrentScoreData();
    ShowScore(SaturatedAdd(score.MissileScore(), score.CoinScore()));
}

void InGameMainUI::PadPause() {
    const bool asked = engine::Input::GetPadButtonDown(engine::PadButton::START) || engine::Input::padDisconnected();
    if (!asked || !pauseUI || !InGameManager::HasInstance()) return;
    // A missing mode also fails this cast, so the pause form opens from here in the normal mode
    // alone.
    if (!dynamic_cast<const GameNormalMode*>(InGameManager::Instance().CurrentGameMode().get())) return;
    const Form* pause = FormManager::Instance().GetWindow<Form>(kPauseFormKey);
    // Further presses are dropped while the pause form is up, so it is not opened twice.
    if (pause && pause->IsOpen()) return;
    OnPauseEvent();
}

void InGameMainUI::ShowCount(int slot, int count) {
    int& shown = shownCounts[static_cast<std::size_t>(slot)];
    engine::Label* label = uiCountLabels[static_cast<std::size_t>(slot)];
    // The remembered count starts at -1, so a first count of 0 is still written.
    if (count == shown || !label) return;
    shown = count;
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%d/%d", count, kCountCap);
    label->SetText(std::string(text, static_cast<std::size_t>(n)));  // short: no heap
}

void InGameMainUI::ShowScore(int score) {
    if (score == shownScore || !scoreLabel) return;
    shownScore = score;
    char text[32];
    const int n = std::snprintf(text, sizeof text, "Score: %d", score);
    scoreLabel->SetText(std::string(text, static_cast<std::size_t>(n)));
}

void InGameMainUI::SetTimer(float time) {
    // Below two minutes the colour follows the time on each call. From then on it keeps its last
    // blend, and the flag makes the endless pulse start once.
    if (time < kRedSeconds) {
        if (timerLabel) timerLabel->SetColor(TimerColor(time));
    } else if (!isTimerTweeningStart && timerUI) {
        engine::Tween::Scale(timerUI, {1.0f, 1.0f, 1.0f}, kPulseSeconds)
            .From(engine::Vector3{kPulseFrom, kPulseFrom, 1.0f})
            .SetLoops(-1, engine::LoopType::Restart);
        isTimerTweeningStart = true;
    }
    ShowTimer(time);
    const std::int64_t s = WholeSeconds(time);
    // Many calls fall within one second; the first of them alone goes on to the report.
    if (s == beforeTime) return;
    beforeTime = s;
    // Keeps second 0 of a new play from counting as a multiple of ten.
    if (time <= kReportSeconds) return;
    if (s % static_cast<std::int64_t>(kReportSeconds) == 0) {
        RewardPointsClient& points = RewardPoints();
        points.SetRbPoint(ReportPoints(time));
        points.GetRewardBridgePoint();
    }
}

void InGameMainUI::ShowTimer(float time) {
    const std::int64_t hundredths = Hundredths(time);
    if (hundredths == shownHundredths || !timerLabel) return;
    shownHundredths = hundredths;
    timerLabel->SetText(TimerText(time));
}

// Minutes do not roll over into hours: 75.5 gives 01:15.50 and 3725 gives 62:05.00.
std::string InGameMainUI::TimerText(float time) {
    const std::int64_t s = WholeSeconds(time);
    char text[40];
    const int n = std::snprintf(text, sizeof text, "%02lld:%02lld.%02lld", static_cast<long long>(s / 60),
                                static_cast<long long>(s % 60), static_cast<long long>(Hundredths(time) % 100));
    return std::string(text, static_cast<std::size_t>(n));  // at most 15 characters in any real play: no heap
}

// At 60 seconds the blend is half way, which leaves green and blue at 0.5.
engine::Color InGameMainUI::TimerColor(float time) { return engine::Color::Lerp(engine::Color::White(), kRed, time / kRedSeconds); }

// Both limits belong to the lower step: 60 gives 1 and 60.01 gives 2, 120 gives 2 and 120.01 gives
// 3.
int InGameMainUI::ReportPoints(float time) {
    if (time <= kSecondStepFrom) return 1;
    if (time <= kRedSeconds) return 2;
    return 3;
}

}  // namespace contrail

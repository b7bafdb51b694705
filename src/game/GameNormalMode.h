#pragma once
// One play. It builds its own wave list from the wave table when it is made. Its start gives the jet
// the selected fighter, makes the HUD (opened and closed at once, so it can be filled while hidden)
// with the beginner's gift and the flare and EMP buttons, swings the camera to the play view, puts a
// first pick-up on the field, starts the play music, opens the intro banner and hides the menu banner.
// Once the camera tracks the jet the drag steering and the HUD come up (with a saved shield put in
// effect). Every frame it shows a waiting reward-points result, releases the wave of the current
// second, updates the flare and the EMP, and puts a new pick-up, coin or fever star on the field a
// while after the last one was taken; the clock stands still while the intro banner is open. After
// the last second of the table its last 30 seconds come again, pass after pass. A background event
// pauses the play through the HUD. Its release adds the seconds survived to the score.

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "game/InGameMode.h"
#include "game/Pattern.h"
#include "items/Item.h"

namespace contrail {

class Form;
class PlayHud;

class GameNormalMode : public InGameMode {
public:
    static constexpr int kPassSeconds = 30;           // the part of the table a pass after the end replays
    static constexpr float kItemDelay = 2.0f;         // seconds after a pick-up before the next one comes
    static constexpr float kFeverItemDelay = 10.0f;   // seconds after a fever star is taken before the next

    // Builds the play's wave list from the table, refilling the lists of an earlier play when one is kept.
    GameNormalMode();
    ~GameNormalMode() override;

    std::string ClassName() const override { return "GameNormalMode"; }
    void Initialize() override;
    void Update() override;
    void Release() override;

    // The app went to the background: pauses through the HUD, unless an interstitial is on screen or
    // the pause form is already open.
    void GamePause();
    // The flare (0) and the EMP (1) of this play, handed to the HUD; null when their classes are not
    // registered.
    void ItemInit();
    // Releases the wave of the current second once (in each pass after the end of the table).
    void PhaseManagement();

    float Time() const { return time; }
    bool IsStart() const { return isStart; }
    int PhaseCount() const { return phaseCount; }
    const std::vector<Pattern>& PhasePattern() const { return phasePattern; }
    Item* FixedItem(int slot) const { return fixedItem[static_cast<std::size_t>(slot)].get(); }
    // The play's HUD, or null when the HUD form is not one (or not registered).
    PlayHud* InGameMainUI() const { return inGameMainUI; }

private:
    void RewardPointsNotice();
    void StartControls();
    void SpawnFieldItems();
    void HandItemsToHud();
    void Unsubscribe();

    std::array<std::unique_ptr<Item>, 2> fixedItem;  // the flare and the EMP
    std::vector<Pattern> phasePattern;  // the play's waves, index = second
    float time = 0.0f;                  // the play's clock, seconds
    int phaseCount = 0;                 // passes made after the end of the table
    PlayHud* inGameMainUI = nullptr;    // the HUD form; forms live until the scene ends
    Form* introLogo = nullptr;          // the intro banner form, while the clock waits for it to close
    bool isStart = false;               // the play controls and the HUD are up
    float coinSpawnTime = 0.0f;         // waited for the next coin, while none is on the field
    float itemSpawnTime = 0.0f;         // waited for the next shield or speed-up, while none is on the field
    float feverSpawnTime = 0.0f;        // waited for the next fever star, while none is on the field
    engine::HandlerId pauseHandler = 0; // GamePause on the application's pause event, 0 when not subscribed
};

}  // namespace contrail

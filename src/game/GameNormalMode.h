#pragma once
// One play. It builds its own wave list from the wave table when it is made, gives the jet the
// selected fighter, makes the flare and the EMP, puts a first pick-up on the field and swings the
// camera to the play view; once the camera tracks the jet the drag steering comes up (with a saved
// shield put in effect). Every frame it releases the wave of the current second, updates the flare
// and the EMP, and puts a new pick-up, coin or fever star on the field a while after the last one
// was taken. After the last second of the table its last 30 seconds come again, pass after pass.
// Its release adds the seconds survived to the score.

#include <array>
#include <memory>
#include <vector>

#include "game/InGameMode.h"
#include "game/Pattern.h"
#include "items/Item.h"

namespace contrail {

class GameNormalMode : public InGameMode {
public:
    static constexpr int kPassSeconds = 30;           // the part of the table a pass after the end replays
    static constexpr float kItemDelay = 2.0f;         // seconds after a pick-up before the next one comes
    static constexpr float kFeverItemDelay = 10.0f;   // seconds after a fever star is taken before the next

    // Builds the play's wave list from the table.
    GameNormalMode();

    std::string ClassName() const override { return "GameNormalMode"; }
    void Initialize() override;
    void Update() override;
    void Release() override;

    // The flare (0) and the EMP (1) of this play; null when their classes are not registered.
    void ItemInit();
    // Releases the wave of the current second once (in each pass after the end of the table).
    void PhaseManagement();

    float Time() const { return time; }
    bool IsStart() const { return isStart; }
    int PhaseCount() const { return phaseCount; }
    const std::vector<Pattern>& PhasePattern() const { return phasePattern; }
    Item* FixedItem(int slot) const { return fixedItem[static_cast<std::size_t>(slot)].get(); }

private:
    void StartControls();
    void SpawnFieldItems();

    std::array<std::unique_ptr<Item>, 2> fixedItem;  // the flare and the EMP
    std::vector<Pattern> phasePattern;  // the play's waves, index = second
    float time = 0.0f;                  // the play's clock, seconds
    int phaseCount = 0;                 // passes made after the end of the table
    bool isStart = false;               // the play controls are up
    float coinSpawnTime = 0.0f;         // waited for the next coin, while none is on the field
    float itemSpawnTime = 0.0f;         // waited for the next shield or speed-up, while none is on the field
    float feverSpawnTime = 0.0f;        // waited for the next fever star, while none is on the field
};

}  // namespace contrail

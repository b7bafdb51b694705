#pragma once
// One play: the jet gets the selected fighter, the camera swings to the play view, and once it tracks
// the jet the drag steering comes up; the play clock runs until the mode is released, which adds the
// seconds survived to the score.

#include "game/InGameMode.h"

namespace contrail {

class GameNormalMode : public InGameMode {
public:
    std::string ClassName() const override { return "GameNormalMode"; }
    void Initialize() override;
    void Update() override;
    void Release() override;

    float Time() const { return time; }
    bool IsStart() const { return isStart; }

private:
    float time = 0.0f;       // the play's clock, seconds
    bool isStart = false;    // the play controls are up
};

}  // namespace contrail

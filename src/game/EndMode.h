#pragma once
// Game over: the play's total and payout are computed, the play's length and total go to the log
// ("Play over after 52.37 s, score 152"), a new best score is reported and saved with the play count,
// and the game-over form opens. Leaving the mode credits the play's coins (doubled if
// the rewarded video was watched), tears the field down, closes the form and offers an interstitial.

#include "game/InGameMode.h"

namespace contrail {

class EndMode : public InGameMode {
public:
    std::string ClassName() const override { return "EndMode"; }
    void Initialize() override;
    void Update() override {}
    void Release() override;
};

}  // namespace contrail

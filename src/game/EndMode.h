#pragma once
// Game over: the play's total and payout are computed, a new best score is reported and saved with
// the play count; leaving the mode credits the coins and tears the field down.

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

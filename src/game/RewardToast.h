#pragma once
// What a play asks of the reward-points toast form ("UIForm.RbToastForm"): show the result of the
// last points update. The toast form implements it; the play finds it through the form registry.

namespace contrail {

class RewardToast {
public:
    virtual ~RewardToast() = default;
    // Shows the points credited by the last update and whether the daily limit was reached.
    virtual void StartRBTost(int point, int over) = 0;
};

}  // namespace contrail

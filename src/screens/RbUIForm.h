#pragma once
// The common body of the two reward-points forms of the main menu: a pop-up window over a dark mask
// with a close button in its top-right corner and one action button. The mask and the close button
// close the form; the action button asks the reward-points client to act on the account's state
// (the sign-up page while signed out, the companion app while signed in, nothing in between) and
// hides the form without raising its close event. The window springs in a little on every opening.

#include <string_view>

#include "ui/Form.h"

namespace contrail {

class RbUIForm : public Form {
public:
    static constexpr float kPopScale = 0.86f;    // the window's scale as it starts to spring in
    static constexpr float kPopSeconds = 0.22f;  // the spring in, on real time
    static constexpr std::string_view kMaskPath = "Mask";
    static constexpr std::string_view kClosePath = "TopRight/Close";

    void Start() override;
    // The keys' focus starts on the action button, not on the mask.
    std::string_view FocusStart() const override { return ActionButtonPath(); }
    // The action button: the client acts on its state, then the form's visual is hidden.
    void PushGoRB();

protected:
    // The path of the action button under the form's visual.
    virtual std::string_view ActionButtonPath() const = 0;

private:
    void PopIn();
};

}  // namespace contrail

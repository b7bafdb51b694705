#pragma once
// The first start's hint of the controls: over the main menu, a panel shows for a few seconds how
// the jet is steered (a drag, the arrow keys or WASD, a gamepad's left stick) and which keys fire the
// flare and the EMP, then fades away. It waits for the company splash or the terms window to close,
// and once it has shown, the player's settings remember it (DesktopSettings) so it never shows again.
// A play that starts while it is up closes it in the frame the play begins, before anything is drawn,
// so it never lies over the field or the opening banner. It takes no presses: the menu under it works
// as usual.

#include <string>

#include "ui/Form.h"

namespace engine {
class GameObject;
class UIPanel;
}  // namespace engine

namespace contrail {

class ControlsHint : public Form {
public:
    static constexpr const char* kKey = "UIForm.ControlsHint";
    static constexpr float kFadeSeconds = 0.4f;  // the fade in and the fade out
    static constexpr float kShowSeconds = 5.0f;  // from the end of the fade in to the start of the fade out
    static constexpr std::string_view kPaths[] = {"Center/Panel"};
    // Opens the hint unless it has been shown before (the main menu asks each time it opens).
    static void ShowOnFirstStart();

    std::string ClassName() const override { return "ControlsHint"; }
    std::span<const std::string_view> BoundChildren() const override { return kPaths; }
    // The hint has nothing to press: the keys' focus stays on the menu under it.
    bool TakesFocus() const override { return false; }
    void Start() override;
    // Waits for the splash or terms to close, then fades in, holds and fades out; closes itself.
    void Update() override;
    // Closes the hint once a play has begun, whatever pressed start in this frame (a click, a key).
    void LateUpdate() override;

    // The panel is on screen (from the start of the fade in to the end of the fade out).
    bool IsShowing() const { return isShowing; }

private:
    void OnOpen();
    void BeginShow();

    engine::GameObject* panel = nullptr;  // everything the hint shows
    engine::UIPanel* group = nullptr;     // the form's panel, whose alpha fades the hint
    bool isShowing = false;
    float shownSeconds = 0.0f;  // real time since the fade in began
};

}  // namespace contrail

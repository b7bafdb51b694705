#pragma once
// The top of a tree of widgets laid out in UI units. It scales its object by 2 / H, where
// H = manualWidth x screen height / screen width is the screen's height in UI units, so the screen is
// 2 world units tall whatever its aspect and manualWidth UI units wide. Its Update also delivers
// pointer presses and clicks to the widgets (once per frame, by whichever root runs first).
//
// Template fields ("type": "UIRoot"): "manualWidth" 720.

#include "engine/scene/Component.h"

namespace engine {

class UIRoot : public Component {
public:
    float manualWidth() const { return manualWidth_; }
    // The screen's height and width in UI units.
    float activeHeight() const;
    float activeWidth() const { return manualWidth_; }
    // The screen's height in UI units for a reference width (720: the game's).
    static float ScreenHeightUnits(float manualWidth = 720.0f);
    // The root above an object (itself included), or null.
    static UIRoot* Find(const GameObject& object);

    // Applies the scale for the current screen.
    void UpdateScale();

    void Read(FieldReader& fields) override;
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    float manualWidth_ = 720.0f;
};

}  // namespace engine

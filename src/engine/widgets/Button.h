#pragma once
// A pressable widget: clicks raise onClick; while pressed the button dips to pressedScale of its size
// and its target widget shows pressedColor. The button takes presses through a BoxCollider on the UI
// layer (added at wake-up, sized to its widget, if the object has none): the collider's enabled flag
// is the button's enabled flag, and a button disabled through SetIsEnabled shows disabledColor.
//
// Template fields ("type": "Button"): "normalSprite" (shown on the target sprite), "defaultColor"
// (the target widget's colour when at rest; default: the widget's own), "pressedColor" [0.85, 0.85,
// 0.85, 1], "disabledColor" [0.5, 0.5, 0.5, 1], "pressedScale" 0.95, "tweenTarget" (child path of the
// widget to tint; default: this object's widget, else the first one below it), "isEnabled" true,
// "clickSound" (the sound key a click plays; default: the game's usual press sound), "clickSoundOn" true
// (false: the button's clicks are silent).

#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/widgets/PointerHandler.h"

namespace engine {

class BoxCollider;
class Widget;

class Button : public Component, public PointerHandler {
public:
    // Raised on every click of an enabled button.
    Event<> onClick;

    // The collider takes presses.
    bool isEnabled() const;
    // Enables or disables the collider and shows the default or the disabled colour.
    void SetIsEnabled(bool enabled);
    const std::string& normalSprite() const { return normalSprite_; }
    // Shows a sprite on the target sprite widget.
    void SetNormalSprite(std::string name);
    Color defaultColor() const { return defaultColor_; }
    // The colour at rest; shown at once unless the button is pressed or disabled.
    void SetDefaultColor(Color color);
    void SetPressedColor(Color color) { pressedColor_ = color; }
    void SetDisabledColor(Color color) { disabledColor_ = color; }
    bool isPressed() const { return pressed_; }
    // The widget the button tints (null if there is none).
    Widget* target() const;
    // The sound key a click plays ("": the game's usual press sound); clickSoundOn false: none.
    const std::string& clickSound() const { return clickSound_; }
    void SetClickSound(std::string key) { clickSound_ = std::move(key); }
    bool clickSoundOn() const { return clickSoundOn_; }
    void SetClickSoundOn(bool on) { clickSoundOn_ = on; }

    // What plays a click's sound: called with the button's clickSound before its onClick runs (none
    // installed: clicks are silent). The game installs it once at start-up.
    using ClickSoundPlayer = std::function<void(const std::string& key)>;
    static void SetClickSoundPlayer(ClickSoundPlayer player);

    void OnPointerPress(bool pressed) override;
    void OnPointerClick() override;

    void Read(FieldReader& fields) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    BoxCollider* collider() const;
    void ShowColor(Color color);
    // Sizes the collider the button added itself (if it did) to its widget.
    void FitCollider();

    std::string normalSprite_;
    std::string targetPath_;
    std::string clickSound_;     // "" = the usual press sound
    bool clickSoundOn_ = true;   // false: clicks play no sound
    ObjectHandle target_;
    Color defaultColor_;
    Color pressedColor_{0.85f, 0.85f, 0.85f, 1.0f};
    Color disabledColor_{0.5f, 0.5f, 0.5f, 1.0f};
    bool hasDefaultColor_ = false;  // set by the template or the game, not taken from the widget
    bool startEnabled_ = true;
    // The collider the button added itself, which follows its widget (null when the object had one).
    // Components go only with their object, so it lives exactly as long as the button.
    BoxCollider* autoCollider_ = nullptr;
    float pressedScale_ = 0.95f;
    bool pressed_ = false;
    Vector3 restScale_{1.0f, 1.0f, 1.0f};  // the scale when the press began
    float dip_ = 0.0f;                     // 0 at rest .. 1 fully dipped
};

}  // namespace engine

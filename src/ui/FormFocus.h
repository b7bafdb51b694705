#pragma once
// Which form the keys' focus moves in: of the open forms that take the focus and offer a button to
// it, the one drawn on top (its panel's depth; the later registered of two at one depth). Each frame
// the form manager hands its forms here, and the engine's FocusNavigator moves and presses within
// that form, starting on the form's main action (Form::FocusStart). The ring's sprite is named here.

#include <memory>
#include <span>
#include <string>
#include <utility>

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace contrail {

class Form;
class FormManager;

class FormFocus {
public:
    static constexpr const char* kRingSprite = "FocusRing";  // a rounded white and teal outline, sliced
    static constexpr float kRingBorder = 30.0f;                // UI units of its corners

    using Forms = std::span<const std::pair<std::string, std::unique_ptr<Form>>>;
    // The form on top that takes the focus, or null.
    static Form* Top(Forms forms, engine::Camera* camera);
    // Moves and presses the focus for this frame.
    static void Update(engine::World& world, Forms forms, FormManager& manager);
};

}  // namespace contrail

#pragma once
// The screens of the in-game scene that drive the game itself: the main menu, the HUD of a play, the
// pause form and the game-over form. They sit above the game folder because they switch its modes.

namespace contrail {

// Registers the screens' form classes by key.
void RegisterScreenForms();
// Registers the components the screens' templates name (the shop's fighter goods button).
void RegisterScreenComponents();

}  // namespace contrail

#pragma once
// The press sound of the UI: every click of a button plays the sound its template names, else the
// usual press sound, through the scene's sound manager; a template may silence a button.

namespace contrail {

// The sound key of an ordinary press (one of the in-game scene's sounds).
inline constexpr const char* kPressSound = "Button1";

// Installs the engine buttons' click-sound player.
void InstallButtonSound();

}  // namespace contrail

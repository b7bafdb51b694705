#pragma once
// The base of the three game modes: exactly one is current in the in-game scene (the main menu, one
// play, or the game-over screen), switched with InGameManager::ChangeGameMode.

#include <string>

namespace contrail {

// The keys of the forms the modes open and close. Their classes live in libraries above the game, so
// the modes name them by key and reach them through the interfaces the game declares (PlayHud, ...).
// Kept as strings made at start-up, so that a change of mode builds no key.
namespace ModeForms {
inline const std::string kMainMenu = "UIForm.MainMenu";
inline const std::string kInGameMainUI = "UIForm.InGameMainUI";
inline const std::string kDragController = "UIForm.DragController";
inline const std::string kIntroLogo = "UIForm.IntroLogo";
inline const std::string kPauseForm = "UIForm.PauseForm";
inline const std::string kRestartMenu = "UIForm.RestartMenu";
inline const std::string kRbToastForm = "UIForm.RbToastForm";
}  // namespace ModeForms

class InGameMode {
public:
    virtual ~InGameMode() = default;
    // The mode's class name ("StartMode", "GameNormalMode", "EndMode").
    virtual std::string ClassName() const = 0;
    // It becomes current.
    virtual void Initialize() = 0;
    // Every frame while current.
    virtual void Update() = 0;
    // It stops being current.
    virtual void Release() = 0;
};

}  // namespace contrail

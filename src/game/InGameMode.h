#pragma once
// The base of the three game modes: exactly one is current in the in-game scene (the main menu, one
// play, or the game-over screen), switched with InGameManager::ChangeGameMode.

#include <string>

namespace contrail {

// The keys of the forms the modes open and close. Their classes live in libraries above the game, so
// the modes name them by key and reach them through the interfaces the game declares (PlayHud, ...).
namespace ModeForms {
inline constexpr const char* kMainMenu = "UIForm.MainMenu";
inline constexpr const char* kInGameMainUI = "UIForm.InGameMainUI";
inline constexpr const char* kDragController = "UIForm.DragController";
inline constexpr const char* kIntroLogo = "UIForm.IntroLogo";
inline constexpr const char* kPauseForm = "UIForm.PauseForm";
inline constexpr const char* kRestartMenu = "UIForm.RestartMenu";
inline constexpr const char* kRbToastForm = "UIForm.RbToastForm";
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

#pragma once
// The base of the three game modes: exactly one is current in the in-game scene (the main menu, one
// play, or the game-over screen), switched with InGameManager::ChangeGameMode.

#include <string>

namespace contrail {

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

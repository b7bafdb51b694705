#pragma once
// The play camera ("MainCamera"). In the main menu it holds the invisible jet where the menu's fighter
// button is; during play it keeps the jet 0.3 world units above the screen centre; it can shake.

#include "engine/scene/Component.h"

namespace contrail {

class CameraController : public engine::Component {
public:
    enum class CAMERA_STATE { MAIN_MENU = 0, INGAME_SWITCHING = 1, INGAME_TRACKING = 2 };

    CAMERA_STATE CameraState() const { return cameraState; }
    void SetCameraState(CAMERA_STATE state) { cameraState = state; }
    // The switch from the menu view to the play view is over: the camera tracks the jet.
    void InGameSwitching() { cameraState = CAMERA_STATE::INGAME_TRACKING; }
    // Starts (or restarts with new figures) a shake; the running jolt countdown is kept. Each jolt is
    // scaled by the player's shake setting (DesktopSettings::ShakeScale).
    void CameraShake(float shakeTime, float shakeDelay, float shakeScale);

    // menuPlayerDistance from the main menu's fighter button, when the menu is there.
    void Start() override;
    // Follow by state, then the shake.
    void Update() override;
    // Reads "heightPivot".
    void Read(engine::FieldReader& fields) override;

    float heightPivot = -0.3f;       // vertical offset of the camera from the jet during play, world units
    bool isCameraShaking = false;
    float shakeScale = 0.3f;         // current jolt size, world units
    float shakeTime = 1.0f;          // time left of the shake
    float maxShakeDelay = 0.1f;      // interval between jolts
    float shakeDelay = 0.1f;         // countdown to the next jolt
    float menuPlayerDistance = 0.0f; // how far below the jet the camera sits in the menu, UI units

private:
    void Follow();
    void CameraShakeUpdate();

    CAMERA_STATE cameraState = CAMERA_STATE::MAIN_MENU;
};

}  // namespace contrail

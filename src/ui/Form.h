#pragma once
// The base of every screen: a form drives one scene object built from a UI template (its "pack"). The
// form is open exactly while that object is active.

#include <span>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {
class GameObject;
}

namespace contrail {

class Form {
public:
    Form() = default;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form() = default;

    // The class name: the last part of the form's key and the name of its template.
    virtual std::string ClassName() const = 0;

    // Binds the visual to the pack named after the class and checks that the pack has every child the
    // form binds (BoundChildren); derived forms call this first, then look up their widgets, subscribe
    // their buttons and set isPopUpWindow. A missing pack or child is a broken template: AssetError.
    virtual void Start();
    // The paths under the visual that the form binds ("Top/Pause"): each must exist in its template.
    virtual std::span<const std::string_view> BoundChildren() const { return {}; }
    // The first bound path missing under root, or empty when all are there.
    std::string_view MissingChild(engine::GameObject* root) const;
    // The child path of the button the keys' focus starts on whenever the form comes on top (its main
    // action); empty: its first button.
    virtual std::string_view FocusStart() const { return {}; }
    // False for a form whose keys belong to the play (the HUD): the focus never goes to it.
    virtual bool TakesFocus() const { return true; }
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    // Removes the visual from the packs and destroys it.
    virtual void Destroy();
    // Activates the visual, then runs OpenEvent.
    virtual void OpenForm();
    // Deactivates the visual, then runs CloseEvent.
    virtual void CloseForm();

    // Runs CloseEvent alone, without touching the visual.
    void CloseEventInvoke() { CloseEvent.Invoke(); }
    void AddUIObjectFromPacks(const std::string& name);

    bool IsOpen() const;
    bool IsPopUpWindow() const { return isPopUpWindow; }
    void SetIsPopUpWindow(bool popUp) { isPopUpWindow = popUp; }
    engine::GameObject* UIObject() const { return uiObject; }

    engine::Event<> OpenEvent;   // after the form has been opened
    engine::Event<> CloseEvent;  // after the form has been closed

protected:
    engine::GameObject* uiObject = nullptr;  // the form's visual
    bool isPopUpWindow = false;              // takes part in the back-key handling
};

// Forms the back key acts on by name.
class PausableForm {
public:
    virtual ~PausableForm() = default;
    // Pauses the running play (the HUD's pause button).
    virtual void OnPauseEvent() = 0;
};

class HomeButtonForm {
public:
    virtual ~HomeButtonForm() = default;
    // Leaves to the main menu (the game-over form's home button).
    virtual void OnHomeButton() = 0;
};

}  // namespace contrail

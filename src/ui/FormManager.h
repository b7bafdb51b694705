#pragma once
// The registry of forms: creates a form the first time its key opens and keeps it for the scene,
// forwards the per-frame calls to the open forms, keeps the loaded UI templates (the packs), finds the
// UI root, its panel and the UI camera, and owns the back key with its exit-game confirmation.
// The last manager of every scene.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/BaseManager.h"
#include "app/Singleton.h"
#include "ui/Form.h"

namespace engine {
class Camera;
class GameObject;
class UIPanel;
class UIRoot;
}  // namespace engine

namespace contrail {

class FormManager : public BaseManager, public Singleton<FormManager> {
public:
    static constexpr float kEscapeDelay = 0.4f;  // the back key's lock-out after it acted
    static constexpr float kEscapeStep = 0.02f;  // taken off the lock-out every frame
    static constexpr const char* kRootTemplate = "Prefab/UI/UI Root";  // made when a scene has no UI root
    static constexpr const char* kExitKey = "ExitGame";  // the text of the exit confirmation

    // Opens the form with that key, creating and starting it first if this is its first opening.
    void OpenWindow(std::string_view className);
    void CloseWindow(std::string_view className);
    // Closes, destroys and unregisters the form.
    void RemoveWindow(std::string_view className);
    // The registered form as T, or null if it is of another class (or not registered).
    template <typename T>
    T* GetWindow(std::string_view className) const {
        return dynamic_cast<T*>(Find(className));
    }
    bool IsContainsWindow(std::string_view windowKey) const { return Find(windowKey) != nullptr; }

    // Loads a UI template into a deactivated pack under the UI camera's group object.
    void AddTemplateResource(const std::string& path, const std::string& groupName);
    void RemoveTemplateResource(engine::GameObject* uiObject);
    // The pack of that name, or null.
    engine::GameObject* GetTemplateFromPacks(const std::string& objName) const;

    engine::UIRoot* CurrentUIRoot();
    engine::UIPanel* CurrentUIPanel();
    engine::Camera* CurrentCamera();

    void Start() override {}
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void Destroy() override;
    std::string ToString() const override { return "FormManager"; }

    float escapeDelay = 0.0f;  // the back key is looked at only while this is 0 or below

private:
    Form* Find(std::string_view key) const;
    // Calls `call` on every open form, in registration order.
    template <typename Call>
    void ForEachOpenForm(Call call);
    void BackKeyUpdate();
    void OpenExitConfirmation();

    // Every form created in this scene, in order of first registration.
    std::vector<std::pair<std::string, std::unique_ptr<Form>>> uiForms;
    std::map<std::string, engine::GameObject*, std::less<>> templatePacks;
    engine::UIRoot* currentUIRoot = nullptr;
    engine::UIPanel* currentUIPanel = nullptr;
    engine::Camera* currentCamera = nullptr;
};

}  // namespace contrail

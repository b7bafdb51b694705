/*
 * Ties a form to the pack named after its class and shows or hides that object as the form opens
 * and closes. Start must run before the first OpenForm, since it fetches the visual from
 * FormManager. Destroy ends the tie.
 */
#include "ui/Form.h"

#include "engine/scene/AssetError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "ui/FormManager.h"

namespace contrail {

void Form::Start() {
    AddUIObjectFromPacks(ClassName());
    // A form that binds no children may run without a visual, which is why the methods below test
    // uiObject.
    if (BoundChildren().empty()) return;
    const std::string where = "the form UIForm." + ClassName();
    if (!uiObject) throw engine::AssetError(ClassName(), where, "no template of that name is loaded");
    if (std::string_view missing = MissingChild(uiObject); !missing.empty())
        throw engine::AssetError(ClassName(), where, "the template has no child \"" + std::string(missing) + "\"");
}

std::string_view Form::MissingChild(engine::GameObject* root) const {
    for (std::string_view path : BoundChildren())
        if (!root || !root->transform().Find(path)) return path;
    return {};
}

void Form::AddUIObjectFromPacks(const std::string& name) { uiObject = FormManager::Instance().GetTemplateFromPacks(name); }

void Form::Destroy() {
    if (!uiObject) return;
    // Comes before the object is destroyed, because the manager finds the pack by this pointer.
    FormManager::Instance().RemoveTemplateResource(uiObject);
    engine::Destroy(uiObject);
    uiObject = nullptr;
}

void Form::OpenForm() {
    if (uiObject) uiObject->SetActive(true);
    OpenEvent.Invoke();
}

void Form::CloseForm() {
    if (uiObject) uiObject->SetActive(false);
    CloseEvent.Invoke();
}

bool Form::IsOpen() const { return uiObject && uiObject->activeSelf() && !uiObject->isDestroyed(); }

}  // namespace contrail

#include "ui/Form.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "ui/FormManager.h"

namespace contrail {

void Form::Start() { AddUIObjectFromPacks(ClassName()); }

void Form::AddUIObjectFromPacks(const std::string& name) { uiObject = FormManager::Instance().GetTemplateFromPacks(name); }

void Form::Destroy() {
    if (!uiObject) return;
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

/*
 * Keeps the scene's forms in a vector, in order of registration, and looks them up or walks them
 * there for every opening, closing and frame call. A form's template has to be in the packs before
 * its first opening, since Form::Start binds the visual from there. The UI root leads to the panel
 * and the camera; all three are looked up on first use and cached until Destroy.
 */
#include "ui/FormManager.h"

#include "app/MainManager.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/widgets/UIPanel.h"
#include "engine/widgets/UIRoot.h"
#include "ui/FormFactory.h"
#include "ui/FormFocus.h"
#include "ui/SelectPopupForm.h"

namespace contrail {

namespace {
constexpr const char* kHudKey = "UIForm.InGameMainUI";
constexpr const char* kPauseKey = "UIForm.PauseForm";
constexpr const char* kRestartKey = "UIForm.RestartMenu";

// Text without the separator comes back whole; "Prefab/UI/UI Root" split at '/' gives "UI Root".
std::string LastPart(const std::string& text, char separator) {
    std::size_t at = text.rfind(separator);
    return at == std::string::npos ? text : text.substr(at + 1);
}
}  // namespace

Form* FormManager::Find(std::string_view key) const {
    for (const auto& [k, form] : uiForms)
        if (k == key) return form.get();
    return nullptr;
}

void FormManager::OpenWindow(std::string_view className) {
    Form* form = Find(className);
    if (!form) {
        std::unique_ptr<Form> made = FormFactory::Create(className);
        if (!made) {
            engine::Log::Error(std::string(className) + " is not class name");
            return;
        }
        form = made.get();
        // Registered before Start runs, so a lookup of the key from inside Start already finds the
        // form. The raw pointer stays good, because the move hands over ownership and not the
        // object.
        uiForms.emplace_back(std::string(className), std::move(made));
        form->Start();
    }
    form->OpenForm();
}

void FormManager::CloseWindow(std::string_view className) {
    if (Form* form = Find(className)) form->CloseForm();
    else engine::Log::Error(std::string(className) + " is not key in dictionary");
}

void FormManager::RemoveWindow(std::string_view className) {
    for (auto it = uiForms.begin(); it != uiForms.end(); ++it) {
        if (it->first != className) continue;
        std::unique_ptr<Form> form = std::move(it->second);
        // The entry goes before CloseForm runs, so a close handler may open or remove forms
        // without upsetting this loop. The local unique_ptr keeps the form alive until Destroy has
        // returned.
        uiForms.erase(it);
        form->CloseForm();
        form->Destroy();
        return;
    }
    engine::Log::Error(std::string(className) + " is not key in dictionary");
}

void FormManager::AddTemplateResource(const std::string& path, const std::string& groupName) {
    auto tmpl = engine::Resources::LoadTemplate(path);
    engine::GameObject* cameraObject = &CurrentCamera()->gameObject();
    engine::GameObject* group = cameraObject->FindChild(groupName);
    if (!group) {
        group = cameraObject->world().CreateObject(groupName, cameraObject);
        group->transform().SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    engine::GameObject* instance = tmpl->Instantiate(group);
    // A form counts as open while its visual is active, so a fresh pack must start inactive.
    instance->SetActive(false);
    // The last part of the path has to equal the form's ClassName:
    // "Prefab/GameObject/UI/GameServicesForm" is filed as "GameServicesForm".
    templatePacks[LastPart(path, '/')] = instance;
}

// Searches by object, as the map is keyed by name. Only the entry is dropped here; the object
// itself is left alone.
void FormManager::RemoveTemplateResource(engine::GameObject* uiObject) {
    for (auto it = templatePacks.begin(); it != templatePacks.end(); ++it)
        if (it->second == uiObject) {
            templatePacks.erase(it);
            return;
        }
}

engine::GameObject* FormManager::GetTemplateFromPacks(const std::string& objName) const {
    auto it = templatePacks.find(objName);
    return it == templatePacks.end() ? nullptr : it->second;
}

// Prefers a root already in the scene and instantiates kRootTemplate only when no "UI Root" with
// the component is found.
engine::UIRoot* FormManager::CurrentUIRoot() {
    if (currentUIRoot) return currentUIRoot;
    engine::World& world = *engine::World::Current();
    engine::GameObject* rootObject = world.Find("UI Root");
    if (rootObject) currentUIRoot = rootObject->GetComponent<engine::UIRoot>();
    if (!currentUIRoot) {
        rootObject = engine::Instantiate(kRootTemplate);
        currentUIRoot = rootObject->GetComponent<engine::UIRoot>();
        if (!currentUIRoot) currentUIRoot = rootObject->AddComponent<engine::UIRoot>();
    }
    return currentUIRoot;
}

engine::UIPanel* FormManager::CurrentUIPanel() {
    if (!currentUIPanel) currentUIPanel = CurrentUIRoot()->gameObject().GetComponent<engine::UIPanel>();
    return currentUIPanel;
}

engine::Camera* FormManager::CurrentCamera() {
    if (!currentCamera) currentCamera = CurrentUIRoot()->gameObject().GetComponentInChildren<engine::Camera>(true);
    return currentCamera;
}

template <typename Call>
void FormManager::ForEachOpenForm(Call call) {
    // Forms opened during the pass get their first call in the next frame.
    std::size_t count = uiForms.size();
    // Indexes, not iterators: a call may open a form and make the vector reallocate, or remove
    // one, hence the second check against the current size.
    for (std::size_t i = 0; i < count && i < uiForms.size(); ++i)
        if (uiForms[i].second->IsOpen()) call(*uiForms[i].second);
}

void FormManager::Update() {
    ForEachOpenForm([](Form& form) { form.Update(); });
    // Runs after the forms and before the focus, which therefore sees what the back key has just
    // opened or closed.
    BackKeyUpdate();
    if (engine::World* world = engine::World::Current()) FormFocus::Update(*world, uiForms, *this);
}

void FormManager::FixedUpdate() {
    ForEachOpenForm([](Form& form) { form.FixedUpdate(); });
}

void FormManager::LateUpdate() {
    ForEachOpenForm([](Form& form) { form.LateUpdate(); });
}

void FormManager::BackKeyUpdate() {
    if (escapeDelay > 0.0f) {
        escapeDelay -= kEscapeStep;  // per frame, not per second: it also runs while the game is paused
        return;
    }
    if (!engine::Input::GetBackKey()) return;

    Form* first = nullptr;
    std::string firstKey;
    // Takes the earliest registered open form that has isPopUpWindow set, not the one drawn on
    // top.
    for (const auto& [key, form] : uiForms)
        if (form->IsPopUpWindow() && form->IsOpen()) {
            first = form.get();
            firstKey = key;
            break;
        }

    // The confirmation popup sits above every form: while it is up the back key answers it (as NO),
    // whichever form was registered first.
    Form* popup = Find(SelectPopupForm::kKey);
    if (popup && popup->IsOpen() && firstKey != kHudKey) {
        popup->CloseForm();  // also drops its pending confirm actions
    } else if (!first) {
        OpenExitConfirmation();
    } else if (firstKey == kHudKey) {
        // With the HUD first, the key pauses the play; once the pause form is up, it asks about
        // quitting, or takes that question away again.
        Form* pause = Find(kPauseKey);
        if (!pause || !pause->IsOpen()) {
            if (auto* hud = dynamic_cast<PausableForm*>(first)) hud->OnPauseEvent();
        } else if (Form* popup = Find(SelectPopupForm::kKey); popup && popup->IsOpen()) {
            popup->CloseForm();  // also drops its pending confirm actions
        } else {
            OpenExitConfirmation();
        }
    } else if (firstKey == kRestartKey) {
        if (auto* restart = dynamic_cast<HomeButtonForm*>(first)) restart->OnHomeButton();
    } else {
        first->CloseForm();  // the confirmation popup drops its pending confirm actions as it closes
    }
    // 0.4 less one step leaves 0.38, so about 19 more frames go by before the key is polled again,
    // whichever branch ran.
    escapeDelay = kEscapeDelay;
    escapeDelay -= kEscapeStep;
}

void FormManager::OpenExitConfirmation() {
    // Opening comes first because it creates the popup if need be; only then is there a form to
    // take the action, the title and the focus.
    OpenWindow(SelectPopupForm::kKey);
    if (auto* popup = GetWindow<SelectPopupForm>(SelectPopupForm::kKey)) {
        popup->AddOkAction([] {
            if (MainManager* main = MainManager::Instance()) main->QuitGame();
        });
        popup->ChangeLocalizeKey(kExitKey);
        popup->StartFocusOnNo();
    }
}

void FormManager::Destroy() {
    // Forms go before the packs are cleared, since Form::Destroy takes each visual out of the
    // packs.
    for (auto& [key, form] : uiForms) form->Destroy();
    uiForms.clear();
    templatePacks.clear();
    currentUIRoot = nullptr;
    currentUIPanel = nullptr;
    currentCamera = nullptr;
    DestroyInstance();
}

}  // namespace contrail

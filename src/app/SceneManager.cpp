#include "app/SceneManager.h"

#include <exception>

#include "app/MainManager.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/RunError.h"

namespace contrail {

namespace {
ManagerFactories& Factories() {
    static ManagerFactories factories;
    return factories;
}
}  // namespace

void SceneManager::SetManagerFactories(ManagerFactories factories) { Factories() = std::move(factories); }

SceneManager::SceneManager() {
    if (engine::SceneLoader* loader = engine::SceneLoader::Current())
        sceneLoadedHandler_ = loader->sceneLoaded.Add(
            [this](engine::Scene scene, engine::LoadSceneMode mode) { OnSceneLoaded(scene, mode); });
}

SceneManager::~SceneManager() {
    if (engine::SceneLoader* loader = engine::SceneLoader::Current()) loader->sceneLoaded.Remove(sceneLoadedHandler_);
}

void SceneManager::OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode) {
    nowScene_ = scene;
    Awake();
    engine::Log::Debug(std::string("LoadSceneMode : ") + engine::LoadSceneModeName(mode));
}

void SceneManager::Awake() {
    DestroyManager();
    AddManager(static_cast<SCENE_KIND>(nowScene_.buildIndex));
    // A copy: a manager's Start may not change the list, but it must not break the walk if it does.
    auto list = managerList_;
    try {
        for (auto& manager : list) {
            manager->Start();
            engine::Log::Debug("Manager: " + manager->ToString());
        }
    } catch (const std::exception& e) {
        engine::RunError::Report(e);  // a broken asset ends the run
    }
}

void SceneManager::SceneReset() { Awake(); }

void SceneManager::AddManager(SCENE_KIND sceneKind) {
    ManagerFactories& f = Factories();
    auto add = [this](const std::function<std::shared_ptr<BaseManager>()>& make) {
        if (make) managerList_.push_back(make());
    };
    add(f.sound);
    add(f.object);
    if (sceneKind == SCENE_KIND::INGAME) add(f.inGame);
    add(f.form);
}

void SceneManager::DestroyManager() {
    // Destroy releases each manager's singleton; the list keeps them alive until it is cleared.
    for (std::size_t i = 0; i < managerList_.size(); ++i) managerList_[i]->Destroy();
    managerList_.clear();
}

template <typename Op>
void SceneManager::Pass(Op op) {
    try {
        for (std::size_t i = 0; i < managerList_.size(); ++i) {
            std::shared_ptr<BaseManager> keep = managerList_[i];  // a pass may tear the list down
            op(*keep);
        }
    } catch (const std::exception& e) {
        engine::RunError::Report(e);  // the rest of this pass is skipped; the next starts over (a broken asset ends the run)
    }
}

void SceneManager::Update() { Pass([](BaseManager& m) { m.Update(); }); }
void SceneManager::FixedUpdate() { Pass([](BaseManager& m) { m.FixedUpdate(); }); }
void SceneManager::LateUpdate() { Pass([](BaseManager& m) { m.LateUpdate(); }); }

void SceneManager::ChangeScene(SCENE_KIND scene) {
    if (MainManager* main = MainManager::Instance()) main->StartRoutine(LoadScene(scene));
}

engine::Routine SceneManager::LoadScene(SCENE_KIND scene) {
    auto op = engine::SceneLoader::Current()->LoadSceneAsync(static_cast<int>(scene));
    op->allowSceneActivation = false;
    DestroyManager();
    while (!op->isDone()) {
        engine::Log::Debug("Load progress : " + engine::FloatText(op->progress()));
        if (op->progress() >= 0.9f) op->allowSceneActivation = true;
        co_await engine::NextFrame{};
    }
}

}  // namespace contrail

#pragma once
// The scene manager: on every scene load it tears down the managers of the previous scene and builds
// the new list (SoundManager, ObjectManager, in the in-game scene InGameManager, and last FormManager),
// starts them, and then drives their per-frame, per-step and late calls in list order.

#include <functional>
#include <memory>
#include <vector>

#include "app/BaseManager.h"
#include "app/Singleton.h"
#include "engine/core/Event.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneLoader.h"

namespace contrail {

// The managers a scene gets, by role. The game's start-up code supplies them, so the application
// frame does not depend on the game folders above it.
struct ManagerFactories {
    std::function<std::shared_ptr<BaseManager>()> sound;
    std::function<std::shared_ptr<BaseManager>()> object;
    std::function<std::shared_ptr<BaseManager>()> inGame;
    std::function<std::shared_ptr<BaseManager>()> form;
};

class SceneManager : public Singleton<SceneManager> {
public:
    // The value is also the scene's build index.
    enum class SCENE_KIND { LOADSCENE = 0, INGAME = 1 };

    SceneManager();
    ~SceneManager();

    static void SetManagerFactories(ManagerFactories factories);

    // Loads the scene in a frame-stepped routine on the application object.
    void ChangeScene(SCENE_KIND scene);
    // Rebuilds and restarts the current scene's managers without reloading the scene.
    void SceneReset();
    void Update();
    void FixedUpdate();
    void LateUpdate();

    void AddManager(SCENE_KIND sceneKind);
    void DestroyManager();
    // Rebuilds the manager list for nowScene and starts each manager.
    void Awake();

    const engine::Scene& nowScene() const { return nowScene_; }
    const std::vector<std::shared_ptr<BaseManager>>& managerList() const { return managerList_; }

private:
    engine::Routine LoadScene(SCENE_KIND scene);
    void OnSceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
    // Calls `op` on each manager in list order; an error ends the pass and is reported.
    template <typename Op>
    void Pass(Op op);

    engine::Scene nowScene_;
    std::vector<std::shared_ptr<BaseManager>> managerList_;
    engine::HandlerId sceneLoadedHandler_ = 0;
};

}  // namespace contrail

/*
 * Holds one process-wide analytics sender, which Start calls before it requests the scene change.
 */
#include "app/LoadingScene.h"

#include "app/SceneManager.h"

namespace contrail {

namespace {
std::function<void(const char*)>& Sender() {
    // Starts out empty; Start then skips the event and still changes scene.
    static std::function<void(const char*)> send;
    return send;
}
}  // namespace

void LoadingScene::SetAnalyticsSender(std::function<void(const char*)> send) { Sender() = std::move(send); }

void LoadingScene::Start() {
    if (Sender()) Sender()("logo");
    SceneManager::Instance().ChangeScene(SceneManager::SCENE_KIND::INGAME);
}

}  // namespace contrail

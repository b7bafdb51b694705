/*
 * Reads the build list and scene files and swaps the world's scene objects for those of a new
 * scene. ReadBuildList must run before a load, since build indexes are checked against the list it
 * fills. LoadScene reads and activates in one call; LoadSceneAsync only records a request, which
 * Tick reads in one call and activates in a later one. Both ways go through ReadScene, which
 * checks the nodes, and then Activate, which relies on that check and raises sceneLoaded last.
 */
#include "engine/scene/SceneLoader.h"

#include <stdexcept>

#include "engine/scene/AssetError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/RunError.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
SceneLoader* gLoader = nullptr;
constexpr const char* kBuildList = "Scenes/BuildList";
}  // namespace

const char* LoadSceneModeName(LoadSceneMode mode) { return mode == LoadSceneMode::Single ? "Single" : "Additive"; }

SceneLoader::SceneLoader() { gLoader = this; }
SceneLoader::~SceneLoader() {
    // A newer loader may have taken the place; destroying an older one then leaves the newer one
    // current.
    if (gLoader == this) gLoader = nullptr;
}
SceneLoader* SceneLoader::Current() { return gLoader; }

std::vector<std::string> SceneLoader::ReadBuildListFile(std::string& file) {
    nlohmann::json list = Resources::LoadJson(kBuildList, &file);
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array())
        throw AssetError(file, "/scenes", "expected a list of scene paths");
    std::vector<std::string> paths;
    for (std::size_t i = 0; i < list["scenes"].size(); ++i) {
        const auto& entry = list["scenes"][i];
        if (!entry.is_string()) throw AssetError(file, "/scenes/" + std::to_string(i), "expected a scene path");
        paths.push_back(entry.get<std::string>());
    }
    return paths;
}

void SceneLoader::ReadBuildList() {
    std::string file;
    buildList_ = ReadBuildListFile(file);
}

nlohmann::json SceneLoader::ReadScene(const std::string& path, std::string& file) {
    nlohmann::json scene = Resources::LoadJson(path, &file);
    if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array())
        throw AssetError(file, "/objects", "expected a list of objects");
    const auto& objects = scene["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) ValidateTemplateNode(objects[i], file, "/objects/" + std::to_string(i));
    return scene;
}

namespace {
// With three scenes, 0 to 2 pass, while -1 and 3 throw.
void CheckBuildIndex(int buildIndex, int sceneCount) {
    if (buildIndex < 0 || buildIndex >= sceneCount) throw std::out_of_range("no scene with build index " + std::to_string(buildIndex));
}
}  // namespace

void SceneLoader::Activate(int buildIndex, const nlohmann::json& scene, const std::string& file) {
    World& world = *World::Current();
    world.UnloadSceneObjects();
    std::vector<GameObject*> roots;
    world.BeginConstruction();
    const auto& objects = scene["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i)
        roots.push_back(BuildTemplateNode(objects[i], file, "/objects/" + std::to_string(i), nullptr));
    // Wake the roots together once all exist, so an object may find another in its Awake.
    world.EndConstruction(nullptr);
    for (GameObject* root : roots) {
        world.BeginConstruction();
        world.EndConstruction(root);
    }
    // A scene without a name goes by its build list path.
    active_ = {buildIndex, scene.value("name", scenePath(buildIndex))};
    sceneLoaded.Invoke(active_, LoadSceneMode::Single);
}

void SceneLoader::LoadScene(int buildIndex) {
    CheckBuildIndex(buildIndex, sceneCount());
    std::string file;
    // Reading comes before Activate, so a broken scene throws while the old objects are still in
    // place.
    nlohmann::json scene = ReadScene(scenePath(buildIndex), file);
    Activate(buildIndex, scene, file);
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(int buildIndex) {
    CheckBuildIndex(buildIndex, sceneCount());
    // Only one request is held; a new one takes the place of an earlier one still pending.
    pending_ = std::make_shared<AsyncOperation>();
    pending_->buildIndex_ = buildIndex;
    return pending_;
}

void SceneLoader::Tick() {
    if (!pending_) return;
    std::shared_ptr<AsyncOperation> op = pending_;
    if (!op->read_) {
        // Reading and checking the file now means activation cannot fail half-way later. A broken
        // scene ends the run; the load never finishes.
        try {
            op->scene_ = ReadScene(scenePath(op->buildIndex_), op->file_);
        } catch (const AssetError& e) {
            pending_.reset();
            RunError::Report(e);
            return;
        }
        op->read_ = true;
        op->progress_ = 0.9f;
        // Activation waits for a later Tick, so callers can see progress 0.9 and clear
        // allowSceneActivation in between.
        return;
    }
    if (!op->allowSceneActivation) return;
    // Cleared before Activate, because a sceneLoaded handler may call LoadSceneAsync; clearing
    // afterwards would drop that new request.
    pending_.reset();
    const nlohmann::json scene = std::move(op->scene_);  // the operation need not hold it once built
    Activate(op->buildIndex_, scene, op->file_);
    // Set after Activate, so sceneLoaded handlers still see the operation as not done.
    op->progress_ = 1.0f;
    op->done_ = true;
}

}  // namespace engine

#pragma once
// Scenes and their loading. The build list (assets/Scenes/BuildList.json) gives every scene its build
// index; a scene file lists its root objects as template nodes:
//   { "name": "InGame", "objects": [ { "name": "Main Root", ... }, ... ] }
// Loading replaces every object that does not survive scene loads. An asynchronous load reads and
// checks the scene over the following frames, reports progress 0.9 once it is ready, and activates
// only when allowed; then the scene-loaded event is raised.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace engine {

struct Scene {
    int buildIndex = -1;
    std::string name;
    bool IsValid() const { return buildIndex >= 0; }
};

enum class LoadSceneMode { Single, Additive };
const char* LoadSceneModeName(LoadSceneMode mode);

class AsyncOperation {
public:
    // 0 while reading, 0.9 when ready and waiting for activation, 1 when done.
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneLoader;
    float progress_ = 0.0f;
    bool done_ = false;
    int buildIndex_ = -1;
    bool read_ = false;
    // The scene as read and checked while loading, kept for activation.
    nlohmann::json scene_;
    std::string file_;
};

class SceneLoader {
public:
    SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;
    ~SceneLoader();
    static SceneLoader* Current();

    // Reads the build list from the resource store; throws AssetError if it is missing or malformed.
    void ReadBuildList();
    // The scene paths of the build list in build order, and in `file` the file read; throws AssetError
    // naming the file and entry when it is missing or malformed.
    static std::vector<std::string> ReadBuildListFile(std::string& file);
    int sceneCount() const { return static_cast<int>(buildList_.size()); }
    const std::string& scenePath(int buildIndex) const { return buildList_.at(static_cast<std::size_t>(buildIndex)); }

    // Reads a scene file and checks every node as a template would be; `file` is the file read. Throws
    // AssetError naming the file and path.
    static nlohmann::json ReadScene(const std::string& path, std::string& file);

    // Loads a scene at once (the first scene of a run). Throws AssetError.
    void LoadScene(int buildIndex);
    // Starts an asynchronous load; throws std::out_of_range for an index outside the build list.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Advances a pending load; the frame loop calls it once per frame.
    void Tick();

    Scene activeScene() const { return active_; }
    // Raised after a scene's objects exist, before any of them has its first frame.
    Event<Scene, LoadSceneMode> sceneLoaded;

private:
    // Builds an already read and checked scene (its root nodes in "objects", read from file).
    void Activate(int buildIndex, const nlohmann::json& scene, const std::string& file);

    std::vector<std::string> buildList_;
    Scene active_;
    std::shared_ptr<AsyncOperation> pending_;
};

}  // namespace engine

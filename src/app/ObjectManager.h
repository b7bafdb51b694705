#pragma once
// The per-scene manager of the object pools: pools are registered by name once per scene, found by
// name, driven every frame and physics step in registration order, and returned all at once when a
// play is torn down.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/BaseManager.h"
#include "app/ObjectPool.h"
#include "app/Singleton.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace contrail {

class ObjectManager : public Singleton<ObjectManager>, public BaseManager {
public:
    ObjectManager() = default;
    ~ObjectManager() override;

    // Fills `pool` with `size` copies of objTemplate (see ObjectPool::Initialize) and registers it under
    // className. Throws std::invalid_argument when the name is already registered.
    void AddPool(std::string className, std::unique_ptr<ObjectPool> pool,
                 std::shared_ptr<const engine::Template> objTemplate, int size, const std::string& groupName,
                 engine::GameObject* parent = nullptr);
    // The pool registered under that name; throws std::out_of_range for an unknown name.
    ObjectPool& GetPoolValue(std::string_view className) const;
    // The pool registered under that name as its concrete kind; throws std::bad_cast for another kind.
    template <typename Pool>
    Pool& GetPool(std::string_view className) const {
        return dynamic_cast<Pool&>(GetPoolValue(className));
    }
    // True if a pool is registered under that name.
    bool HasPool(std::string_view className) const;
    // Every pool with its name, in registration order.
    const std::vector<std::pair<std::string, std::unique_ptr<ObjectPool>>>& Pools() const { return objPoolPairs; }
    // Returns every handed-out copy of every pool.
    void PushAll();

    void Start() override;
    // The frame pass of every pool, in registration order.
    void Update() override;
    // The physics pass of every pool, in registration order.
    void FixedUpdate() override;
    void LateUpdate() override;
    // Forgets every pool, then drops this manager's singleton instance.
    void Destroy() override;
    std::string ToString() const override;

private:
    ObjectPool* Find(std::string_view className) const;

    // Pools by name, in registration order (a dozen at most, so looked up by a linear search).
    std::vector<std::pair<std::string, std::unique_ptr<ObjectPool>>> objPoolPairs;
};

}  // namespace contrail

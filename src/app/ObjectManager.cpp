/*
 * Owns the pools under unique names and runs them in registration order on each frame and physics
 * step. AddPool has to come before GetPoolValue for the same name, which throws if the name is
 * unknown; HasPool tests for it without throwing. Destroy ends the pools and then the singleton
 * itself.
 */
#include "app/ObjectManager.h"

#include <stdexcept>

#include "engine/scene/Template.h"

namespace contrail {

ObjectManager::~ObjectManager() = default;

void ObjectManager::AddPool(std::string className, std::unique_ptr<ObjectPool> pool,
                            std::shared_ptr<const engine::Template> objTemplate, int size,
                            const std::string& groupName, engine::GameObject* parent) {
    // Checked before Initialize, so a repeated name throws without filling the new pool or
    // touching the registered one.
    if (Find(className)) throw std::invalid_argument("Pool registered twice: " + className);
    pool->Initialize(size, std::move(objTemplate), groupName, parent);
    objPoolPairs.emplace_back(std::move(className), std::move(pool));
}

ObjectPool& ObjectManager::GetPoolValue(std::string_view className) const {
    if (ObjectPool* pool = Find(className)) return *pool;
    throw std::out_of_range("No pool named " + std::string(className));
}

bool ObjectManager::HasPool(std::string_view className) const { return Find(className) != nullptr; }

void ObjectManager::PushAll() {
    for (std::size_t i = 0; i < objPoolPairs.size(); ++i) objPoolPairs[i].second->PushAll();
}

void ObjectManager::Start() {}

void ObjectManager::Update() {
    // Walks by index and rereads the size, so a pooled object whose step registers another pool
    // does not break the loop; the new pool runs in the same pass.
    for (std::size_t i = 0; i < objPoolPairs.size(); ++i) objPoolPairs[i].second->PoolUpdate();
}

void ObjectManager::FixedUpdate() {
    for (std::size_t i = 0; i < objPoolPairs.size(); ++i) objPoolPairs[i].second->PoolFixedUpdate();
}

void ObjectManager::LateUpdate() {}

void ObjectManager::Destroy() {
    for (auto& [name, pool] : objPoolPairs) pool->Destroy();
    objPoolPairs.clear();
    DestroyInstance();  // may free this manager: nothing may follow
}

std::string ObjectManager::ToString() const { return "ObjectManager"; }

ObjectPool* ObjectManager::Find(std::string_view className) const {
    for (const auto& [name, pool] : objPoolPairs)
        if (name == className) return pool.get();
    return nullptr;
}

}  // namespace contrail

#pragma once
// A pool whose copies carry a BaseObject component of type T, which the pool drives: AwakeMe when a
// copy is made, Initialize on hand-out, StartMe/UpdateMe in the frame pass, StartMe/FixedUpdateMe in
// the physics pass, Release on return. A copy whose PoolActive went false is returned by the next pass.

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "app/BaseObject.h"
#include "app/ObjectPool.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RunError.h"
#include "engine/scene/Template.h"

namespace contrail {

template <typename T>
class BaseObjectPool : public ObjectPool {
    static_assert(std::is_base_of_v<BaseObject, T>, "pooled components derive from BaseObject");

public:
    using ObjectPool::PushObject;  // the timed return stays available

    void AddObject() override {
        engine::GameObject* copy = template_->Instantiate(parentObject_);
        T* component = copy->GetComponent<T>();
        if (!component)
            throw std::runtime_error("Pool template " + template_->resourcePath() + " has no pooled component");
        objectList_.push_back(copy);
        component->AwakeMe();
        copy->SetActive(false);
    }

    engine::GameObject* PopObject() override {
        if (objectList_.empty()) AddCapacity(GrowthSize());
        engine::GameObject* copy = objectList_.back();
        objectList_.pop_back();
        T* component = copy->GetComponent<T>();
        ++component->handOuts;
        component->Initialize();
        copy->SetActive(true);
        component->SetPoolActive(true);
        activeList_.push_back(component);
        return copy;
    }

    void PushObject(engine::GameObject* outObject) override {
        T* component = outObject->GetComponent<T>();
        if (!component || std::find(activeList_.begin(), activeList_.end(), component) == activeList_.end()) {
            DropTimer(outObject);
            return;
        }
        component->isStart = false;
        component->Release();
        outObject->SetActive(false);
        DropTimer(outObject);
        objectList_.push_back(outObject);
        // Looked up again: Release may have changed the list.
        std::erase(activeList_, component);
    }

    // The frame pass, then the timed returns.
    void PoolUpdate() override {
        Walk([](T& object) { object.UpdateMe(); }, false);
        ObjectPool::PoolUpdate();
    }

    // The physics pass. An object that leaves the list during its own step does not make the next one
    // miss its step; an error from any object is logged and ends this pool's pass.
    void PoolFixedUpdate() override {
        try {
            Walk([](T& object) { object.FixedUpdateMe(); }, true);
        } catch (const engine::AssetError& e) {
            engine::RunError::Report(e);  // a broken asset ends the run
        } catch (const std::exception& e) {
            engine::Log::Debug(e.what());
        }
        ObjectPool::PoolFixedUpdate();
    }

    void PushAll() override {
        while (!activeList_.empty()) {
            T* first = activeList_.front();
            PushObject(&first->gameObject());
            if (!activeList_.empty() && activeList_.front() == first) activeList_.erase(activeList_.begin());
        }
        destroyObjectPairs_.clear();
    }

    void Destroy() override {
        ObjectPool::Destroy();
        activeList_.clear();
    }

    std::size_t activeCount() const override { return activeList_.size(); }
    // The components of the copies handed out, in hand-out order.
    const std::vector<T*>& activeObjects() const { return activeList_; }

protected:
    void ReserveActive(std::size_t n) override { activeList_.reserve(n); }

private:
    // Walks the handed-out objects by position: one that has ended itself is returned (the position
    // stays), the others get StartMe once and then `step` while their scene object is active. With
    // `advanceOnlyIfSame`, the position moves on only if the object is still there after its step.
    template <typename Step>
    void Walk(Step step, bool advanceOnlyIfSame) {
        for (std::size_t i = 0; i < activeList_.size();) {
            T* object = activeList_[i];
            if (!object->PoolActive()) {
                ReturnAt(i, object);
                continue;
            }
            StartOnce(object);
            if (object->gameObject().activeInHierarchy()) step(*object);
            if (!advanceOnlyIfSame || (i < activeList_.size() && activeList_[i] == object)) ++i;
        }
    }

    static void StartOnce(T* object) {
        if (object->isStart) return;
        object->StartMe();
        object->isStart = true;
    }
    // Returns the object at position i; the position then holds the next one.
    void ReturnAt(std::size_t& i, T* object) {
        PushObject(&object->gameObject());
        if (i < activeList_.size() && activeList_[i] == object) ++i;  // never spin on an entry left in place
    }

    // The pool's own active list: the components handed out (the plain pool's active list stays empty).
    std::vector<T*> activeList_;
};

}  // namespace contrail

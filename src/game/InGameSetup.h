#pragma once
// What the in-game scene registers when it starts, as tables: the form templates with their groups,
// the named pools (template, copies, group, holder and pool kind) and the sound clips by key. The
// in-game manager applies them in table order.

#include <memory>

#include "app/ObjectPool.h"

namespace engine {
class GameObject;
}

namespace contrail {

struct FormTemplateEntry {
    const char* path;   // template resource path
    const char* group;  // the form pack it is registered in
};

struct PoolEntry {
    const char* name;    // pool name, as ObjectManager::GetPoolValue finds it
    const char* path;    // template resource path
    int copies;          // copies made up front
    const char* group;   // group object the pool's holder sits under
    bool underUiCamera;  // the group hangs under the UI camera instead of the play root
    std::unique_ptr<ObjectPool> (*make)();  // the pool kind
};

struct SoundEntry {
    const char* key;   // the key clips are played by
    const char* path;  // clip resource path
};

class InGameSetup {
public:
    static const FormTemplateEntry kForms[14];
    static const PoolEntry kPools[14];
    static const SoundEntry kSounds[13];

    // Registers the form templates with the form manager.
    static void RegisterForms();
    // Fills the pools: play-root pools under playRoot, the others under the UI camera's object.
    static void FillPools(engine::GameObject* playRoot, engine::GameObject* uiCamera);
    // Registers the clips with the sound manager.
    static void RegisterSounds();
};

}  // namespace contrail

#pragma once
// The per-scene sound manager: effect sources from a pool and the music channel. The first manager of
// every scene.

#include "app/BaseManager.h"
#include "app/Singleton.h"

namespace contrail {

class SoundManager : public BaseManager, public Singleton<SoundManager> {
public:
    void Start() override {}
    void Update() override {}
    void FixedUpdate() override {}
    void LateUpdate() override {}
    void Destroy() override { DestroyInstance(); }
    std::string ToString() const override { return "SoundManager"; }
};

}  // namespace contrail

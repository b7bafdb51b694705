#pragma once
// The manager of the in-game scene: builds the play field, holds the current game mode and drives it.

#include "app/BaseManager.h"
#include "app/Singleton.h"

namespace contrail {

class InGameManager : public BaseManager, public Singleton<InGameManager> {
public:
    void Start() override {}
    void Update() override {}
    void FixedUpdate() override {}
    void LateUpdate() override {}
    void Destroy() override { DestroyInstance(); }
    std::string ToString() const override { return "InGameManager"; }
};

}  // namespace contrail

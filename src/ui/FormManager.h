#pragma once
// The registry of forms: creates a form the first time its key opens, forwards the per-frame calls to
// open forms and owns the back key. The last manager of every scene.

#include "app/BaseManager.h"
#include "app/Singleton.h"

namespace contrail {

class FormManager : public BaseManager, public Singleton<FormManager> {
public:
    void Start() override {}
    void Update() override {}
    void FixedUpdate() override {}
    void LateUpdate() override {}
    void Destroy() override { DestroyInstance(); }
    std::string ToString() const override { return "FormManager"; }
};

}  // namespace contrail

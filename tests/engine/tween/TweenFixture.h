#pragma once
// The headless engine with a tween runner in its after-frame stage, as the game wires it, and a
// component that can be tinted.

#include <memory>

#include "engine/core/Tintable.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "support/EngineFixture.h"

namespace contrail::test {

class TintProbe : public engine::Component, public engine::Tintable {
public:
    engine::Color tint() const override { return color; }
    void SetTint(engine::Color c) override { color = c; }
    engine::Color color = engine::Color::White();
};

class TweenFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        runner_ = std::make_unique<engine::TweenRunner>();
        engine().AddAfterFrameStage([r = runner_.get()] { r->Step(); });
    }

    engine::GameObject* Make(const char* name = "target") { return world().CreateObject(name); }
    static float X(engine::GameObject* o) { return o->transform().localPosition().x; }
    static float Y(engine::GameObject* o) { return o->transform().localPosition().y; }

    std::unique_ptr<engine::TweenRunner> runner_;  // outlives the engine: members go after TearDown
};

}  // namespace contrail::test

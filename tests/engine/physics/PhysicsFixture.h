#pragma once
// A headless engine with a play root scaled like the game's (2 / 1280, so local units are UI units of
// a 1280-high screen), and objects whose components write down every contact they hear of.

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

namespace contrail::test {

// One OnTriggerEnter heard by a component: "receiver<-other".
struct Heard {
    std::string line;
    engine::Collider* other;
};

class ContactRecorder : public engine::Component {
public:
    explicit ContactRecorder(std::vector<Heard>& log) : log_(log) {}
    // Runs after the contact is written down.
    std::function<void(engine::Collider& other)> onEnter;

    void OnTriggerEnter(engine::Collider& other) override {
        log_.push_back({gameObject().name() + "<-" + other.gameObject().name(), &other});
        if (onEnter) onEnter(other);
    }

private:
    std::vector<Heard>& log_;
};

class PhysicsFixture : public EngineFixture {
protected:
    static constexpr float kRootScale = 2.0f / 1280.0f;

    void SetUp() override {
        EngineFixture::SetUp();
        playRoot = world().CreateObject("Main Root");
        playRoot->transform().SetLocalScale({kRootScale, kRootScale, 1.0f});
        uiRoot = world().CreateObject("UI Root");
        uiRoot->SetLayer(engine::Layer::UI);
        uiRoot->transform().SetLocalScale({kRootScale, kRootScale, 1.0f});
    }

    // One frame of 0.02 s: exactly one physics step.
    void PhysicsStep(int steps = 1) { Step(steps, 0.02f); }

    engine::GameObject* Object(const std::string& name, engine::Vector2 pos, engine::GameObject* parent) {
        engine::GameObject* o = world().CreateObject(name, parent ? parent : playRoot);
        o->transform().SetLocalPosition(pos);
        o->AddComponent<ContactRecorder>(heard);
        return o;
    }
    // A missile-sized box (44 x 14 UI units by default) at a local position under the play root.
    engine::BoxCollider* Box(const std::string& name, engine::Vector2 pos, engine::Vector2 size = {44, 14},
                             float rotation = 0.0f, engine::GameObject* parent = nullptr) {
        engine::GameObject* o = Object(name, pos, parent);
        o->transform().SetLocalEulerAngles({0, 0, rotation});
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }
    engine::SphereCollider* Ball(const std::string& name, engine::Vector2 pos, float radius,
                                 engine::GameObject* parent = nullptr) {
        auto* ball = Object(name, pos, parent)->AddComponent<engine::SphereCollider>();
        ball->SetRadius(radius);
        return ball;
    }
    // The lines heard since the last call, and forgets them.
    std::vector<std::string> Take() {
        std::vector<std::string> lines;
        for (const Heard& h : heard) lines.push_back(h.line);
        heard.clear();
        return lines;
    }

    engine::GameObject* playRoot = nullptr;
    engine::GameObject* uiRoot = nullptr;
    std::vector<Heard> heard;
};

using Lines = std::vector<std::string>;

}  // namespace contrail::test

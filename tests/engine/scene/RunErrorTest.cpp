// Errors met inside a frame: a broken asset ends the run after that frame with its message; any other
// error is logged and the frame goes on.
#include <stdexcept>
#include <string>

#include "engine/core/Screen.h"
#include "engine/scene/AssetError.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/scene/RunError.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

// Throws what it is told from its Update, or from a routine it starts.
class Thrower : public Component {
public:
    // These flags are first read in Start and Update, which wait for a frame, so Add can still set
    // them after AddComponent has returned.
    bool asset = true;
    bool fromRoutine = false;
    int updates = 0;
    void Start() override {
        if (fromRoutine) StartRoutine(Fail(asset));
    }
    void Update() override {
        // Counted before the throw, so a failing update is still seen to have run.
        ++updates;
        if (!fromRoutine) Throw(asset);
    }

private:
    static void Throw(bool asset) {
        // The three parts reach the message joined by colons: file, place inside it, then the
        // problem.
        if (asset) throw AssetError("Prefab/Broken.json", "/components/0/size", "expected a number");
        throw std::runtime_error("a passing trouble");
    }
    static Routine Fail(bool asset) {
        // Waiting a frame makes the error come from the loop resuming the routine, not from the
        // StartRoutine call inside Start.
        co_await NextFrame{};
        Throw(asset);
    }
};

class RunErrors : public contrail::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The error is static state that outlives the world, so it is cleared both before and
        // after each test.
        RunError::Clear();
    }
    void TearDown() override {
        RunError::Clear();
        EngineFixture::TearDown();
    }
    Thrower& Add(bool asset, bool fromRoutine) {
        auto* t = world().CreateObject("Thrower")->AddComponent<Thrower>();
        t->asset = asset;
        t->fromRoutine = fromRoutine;
        return *t;
    }
};

TEST_F(RunErrors, ABrokenAssetEndsTheRunWithItsMessage) {
    for (bool fromRoutine : {false, true}) {
        RunError::Clear();
        // The quit request is static as well. Without this reset the second pass would see the
        // request left by the first.
        Application::Reset();
        Thrower& t = Add(true, fromRoutine);
        Step(3);
        EXPECT_TRUE(RunError::failed()) << fromRoutine;
        EXPECT_TRUE(Application::quitRequested()) << fromRoutine;
        EXPECT_EQ(RunError::message(), "Prefab/Broken.json: /components/0/size: expected a number");
        EXPECT_TRUE(LogContains("Prefab/Broken.json: /components/0/size: expected a number"));
        // The first Thrower would go on throwing from Update and make the routine pass succeed for
        // the wrong reason, so it is destroyed before the next one is added.
        Destroy(&t.gameObject());
        Step();
    }
}

TEST_F(RunErrors, OtherErrorsAreLoggedAndTheRunGoesOn) {
    Thrower& t = Add(false, false);
    Add(false, true);
    Step(3);
    // This Thrower fails in each of the three frames and is still updated in the next. The second
    // one fails once, from its routine.
    EXPECT_EQ(t.updates, 3);
    EXPECT_FALSE(RunError::failed());
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_TRUE(LogContains("a passing trouble"));
}

}  // namespace

// Frame-stepped routines through the real loop.
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class Owner : public Component {
public:
    std::vector<std::string> trace;
    bool flag = false;

    // Each entry is written only after the wait before it has ended, so the last entry tells which
    // wait the routine is now in.
    Routine Steps() {
        trace.push_back("begin");
        co_await NextFrame{};
        trace.push_back("frame");
        co_await WaitForSeconds{0.5f};
        trace.push_back("seconds");
        // The lambda holds this, so the owner must stay alive for as long as the condition is
        // polled.
        co_await WaitUntil{[this] { return flag; }};
        trace.push_back("condition");
    }
    // Has no end of its own, so it stays live until it is stopped or its owner is deactivated or
    // destroyed.
    Routine Forever() {
        for (;;) {
            trace.push_back("tick");
            co_await NextFrame{};
        }
    }
};

using Routines = contrail::test::EngineFixture;

TEST_F(Routines, WaitsForFramesScaledSecondsAndConditions) {
    auto* owner = world().CreateObject("o")->AddComponent<Owner>();
    owner->StartRoutine(owner->Steps());
    EXPECT_EQ(owner->trace, (std::vector<std::string>{"begin"}));  // runs at once to its first wait
    Step();
    EXPECT_EQ(owner->trace.back(), "frame");
    // 0.45 seconds falls short of the 0.5 second wait; the further 0.1 makes 0.55 and passes it.
    StepSeconds(0.45f);
    EXPECT_EQ(owner->trace.back(), "frame");
    StepSeconds(0.1f);
    EXPECT_EQ(owner->trace.back(), "seconds");
    Step(3);
    // Three frames with the flag still false add nothing to "begin", "frame" and "seconds".
    EXPECT_EQ(owner->trace.size(), 3u);
    owner->flag = true;
    Step();
    EXPECT_EQ(owner->trace.back(), "condition");
    EXPECT_EQ(world().liveRoutineCount(), 0u);
}

TEST_F(Routines, ScaledWaitsStopWhileTimeScaleIsZero) {
    auto* owner = world().CreateObject("o")->AddComponent<Owner>();
    owner->StartRoutine(owner->Steps());
    // This frame brings the routine into its half-second wait, so the zero time scale below acts
    // on that wait and not on NextFrame.
    Step();
    Time::SetTimeScale(0.0f);
    StepSeconds(2.0f);
    EXPECT_EQ(owner->trace.back(), "frame");
    Time::SetTimeScale(1.0f);
    StepSeconds(0.55f);
    EXPECT_EQ(owner->trace.back(), "seconds");
}

TEST_F(Routines, EndWithTheirOwnerDeactivatedOrDestroyed) {
    auto* a = world().CreateObject("a")->AddComponent<Owner>();
    auto* b = world().CreateObject("b")->AddComponent<Owner>();
    a->StartRoutine(a->Forever());
    b->StartRoutine(b->Forever());
    Step(2);
    EXPECT_EQ(world().liveRoutineCount(), 2u);
    a->gameObject().SetActive(false);
    world().Destroy(&b->gameObject());
    Step(2);
    // One tick comes from StartRoutine and two from the first two frames. A count still at three
    // shows that none ran after the deactivation. The destroyed owner's trace is not read, as that
    // component is gone.
    EXPECT_EQ(a->trace.size(), 3u);
    EXPECT_EQ(world().liveRoutineCount(), 0u);
    a->gameObject().SetActive(true);  // reactivation does not bring a routine back
    Step();
    EXPECT_EQ(a->trace.size(), 3u);
}

TEST_F(Routines, StopRoutineFromInsideAnotherRoutineIsSafe) {
    auto* o = world().CreateObject("o")->AddComponent<Owner>();
    RoutineHandle forever = o->StartRoutine(o->Forever());
    struct Stopper : Component {
        Owner* target = nullptr;
        RoutineHandle victim = 0;
        Routine Run() {
            co_await NextFrame{};
            target->StopRoutine(victim);
            // Stopping the routine again as part of the whole set must do no harm. This covers the
            // target's routines only; the one running here belongs to the Stopper and ends by
            // itself.
            target->StopAllRoutines();
        }
    };
    auto* s = o->gameObject().AddComponent<Stopper>();
    s->target = o;
    s->victim = forever;
    s->StartRoutine(s->Run());
    Step(3);
    EXPECT_EQ(world().liveRoutineCount(), 0u);
    // Left alone, the endless routine would have ticked once at the start and once in each of
    // three frames, four times in all.
    EXPECT_LE(o->trace.size(), 3u);
}

}  // namespace

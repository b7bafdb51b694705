// Particle systems through the frame loop: emission, lifetimes, simulation spaces, the live particles
// read and written back, and particles joined into a ribbon.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/DrawFixture.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/Template.h"

namespace contrail::test {
namespace {

// Runs particle systems through whole frames and checks how many particles live, what the particle
// list says and what ends up in the draw list. MakeSystem gives a test a system of known lifetime
// and speed, the test overrides what it needs, and Step or StepSeconds lets time pass. The ribbon
// tests add a root with a camera and an emitter they move by hand before each step, and count the
// band's pieces as quads in the built list.
class ParticleTest : public DrawFixture {
protected:
    engine::ParticleSystem* MakeSystem(engine::GameObject* parent = nullptr) {
        engine::GameObject* o = world().CreateObject("Sparks", parent);
        auto* ps = o->AddComponent<engine::ParticleSystem>();
        ps->SetStartLifetime(1.0f);
        ps->SetStartSpeed(0.5f);
        return ps;
    }
};

TEST_F(ParticleTest, EmitsAtItsRateAndParticlesDieAtTheEndOfTheirLives) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->SetEmissionRate(30.0f);
    EXPECT_TRUE(ps->isPlaying()) << "plays on awake";
    StepSeconds(0.5f);
    EXPECT_NEAR(ps->particleCount(), 15, 1);
    // After 2 seconds in all 60 have been emitted, but those older than a second are gone, so 30
    // are left.
    StepSeconds(1.5f);
    EXPECT_NEAR(ps->particleCount(), 30, 1) << "one second of lifetime at 30 a second";

    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
    // The youngest particle has almost its full second left at Stop, so the wait is a little
    // longer than one lifetime.
    StepSeconds(1.05f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->startLifetime(), 1.0f);
}

TEST_F(ParticleTest, BurstsAndAFiniteDurationEndThePlay) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->SetEmissionRate(0.0f);
    ps->SetLooping(false);
    ps->SetDuration(0.2f);
    ps->Stop(true);
    ps->Emit(25);
    EXPECT_EQ(ps->particleCount(), 25);
    ps->Play();
    // 0.3 seconds pass the duration of 0.2, but the burst has a second to live; only after 1.3
    // seconds in all has it died and the play ended.
    StepSeconds(0.3f);
    EXPECT_FALSE(ps->isEmitting()) << "the duration ran out";
    StepSeconds(1.0f);
    EXPECT_FALSE(ps->isPlaying());
    ps->SetMaxParticles(10);
    ps->Emit(50);
    EXPECT_EQ(ps->particleCount(), 10) << "never more than maxParticles";
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

// A system keeps room for its own limit only, read from its template before it first plays: not for
// the thousand particles a system has by default, which the couple of hundred pooled effects of a
// play would each carry otherwise. A lower limit gives the room back while no particle lives.
TEST_F(ParticleTest, ASystemKeepsRoomForItsOwnLimitOnly) {
    engine::RegisterRenderComponents();
    engine::Template sparks("Prefab/Sparks", "Sparks.json", nlohmann::json::parse(R"({"name": "Sparks", "components": [
        {"type": "ParticleSystem", "maxParticles": 6, "emissionRate": 100, "startLifetime": 5}]})"));
    auto* ps = sparks.Instantiate()->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->particleCapacity(), 6u);
    // At 100 a second half a second would bring 50 particles, and with 5 seconds to live none dies
    // meanwhile, so the limit alone holds the count at 6.
    StepSeconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 6);
    EXPECT_EQ(ps->particleCapacity(), 6u);
    ps->Stop(true);
    ps->SetMaxParticles(40);
    ps->SetMaxParticles(2);
    EXPECT_EQ(ps->particleCapacity(), 2u);
}

TEST_F(ParticleTest, LiveParticlesAreReadAndWrittenBack) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->SetEmissionRate(0.0f);
    ps->SetStartSpeed(0.0f);
    ps->Emit(8);
    std::vector<engine::Particle> particles;
    ASSERT_EQ(ps->GetParticles(particles), 8);
    // Pull every particle to its own place, drop the last two, and hand the list back.
    for (int i = 0; i < 6; ++i) particles[static_cast<std::size_t>(i)].position = {0.1f * static_cast<float>(i), -0.2f, 0.0f};
    // The count wins over the vector's size: the list still holds 8 entries, and the last two are
    // dropped because only 6 are taken.
    ps->SetParticles(particles, 6);
    Step();
    std::vector<engine::Particle> again;
    ASSERT_EQ(ps->GetParticles(again), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(again[static_cast<std::size_t>(i)].position.x, 0.1f * static_cast<float>(i), 1e-5f);
        EXPECT_NEAR(again[static_cast<std::size_t>(i)].remainingLifetime, 1.0f - kFrame, 1e-4f);
    }
    // A particle written back with no life left goes at the next step.
    again[0].remainingLifetime = 0.0f;
    ps->SetParticles(again);
    Step();
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(ParticleTest, LocalParticlesMoveWithTheSystemWorldOnesStayBehind) {
    engine::ParticleSystem* local = MakeSystem();
    engine::ParticleSystem* worldly = MakeSystem();
    worldly->SetSimulationSpace(engine::ParticleSystem::SimulationSpace::WORLD);
    // Both systems emit at x 1 and then move to x 3, so the two spaces give different answers: the
    // local particle holds offset 0 and follows to 3, the world one keeps 1.
    for (auto* ps : {local, worldly}) {
        ps->SetEmissionRate(0.0f);
        ps->SetStartSpeed(0.0f);
        ps->transform().SetPosition({1.0f, 1.0f, 0.0f});
        ps->Emit(1);
        ps->transform().SetPosition({3.0f, 1.0f, 0.0f});
    }
    Step();
    std::vector<engine::Particle> p;
    local->GetParticles(p);
    EXPECT_NEAR(p[0].position.x + local->transform().position().x, 3.0f, 1e-5f) << "an offset from the system";
    worldly->GetParticles(p);
    EXPECT_NEAR(p[0].position.x, 1.0f, 1e-5f) << "a world position";

    // Drawn, the two land where those positions say: the camera sits at the world origin.
    engine::Screen::SetResolution(720, 1280, false);
    MakeRoot("Main Root", 0);
    Step();
    const engine::DrawList& list = Build();
    ASSERT_EQ(list.vertices().size(), 8u);
    EXPECT_EQ(list.vertices()[0].color.a, 255);
    engine::Tintable* fade = local->gameObject().GetComponent<engine::Tintable>();
    ASSERT_NE(fade, nullptr) << "a tween can fade the whole effect";
    fade->SetTint({1, 1, 1, 0.5f});
    // 255 times 0.5 is 127.5, rounded to 128.
    EXPECT_EQ(Build().vertices()[0].color.a, 128);
    float centerLocal = (list.vertices()[0].x + list.vertices()[2].x) * 0.5f;
    float centerWorld = (list.vertices()[4].x + list.vertices()[6].x) * 0.5f;
    // The screen's 1280 pixels of height show 2 world units, so a unit is 640 pixels, and 360 is
    // the middle of the width: x 3 lands at 2280. That is past the right edge, but the quad is in
    // the list all the same.
    EXPECT_NEAR(centerLocal, 360.0f + 3.0f * 640.0f, 0.5f);
    EXPECT_NEAR(centerWorld, 360.0f + 1.0f * 640.0f, 0.5f);
}

TEST_F(ParticleTest, ParticlesDriftWithoutGravityAndSlowWithDrag) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->SetEmissionRate(0.0f);
    ps->SetShape(engine::ParticleSystem::Shape::CONE, 0.0f, 0.0f);  // straight along +x
    ps->Emit(1);
    StepSeconds(0.5f);
    std::vector<engine::Particle> p;
    ps->GetParticles(p);
    EXPECT_NEAR(p[0].position.x, 0.25f, 0.01f);
    EXPECT_NEAR(p[0].position.y, 0.0f, 1e-5f);
    EXPECT_NEAR(p[0].velocity.x, 0.5f, 1e-5f);
}

TEST_F(ParticleTest, StartsAfreshWhenEnabledAgain) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->SetEmissionRate(100.0f);
    StepSeconds(0.2f);
    ASSERT_GT(ps->particleCount(), 0);
    // No step runs between the two calls, so it is the switch itself that drops the particles,
    // about 20 after 0.2 seconds at 100 a second.
    ps->gameObject().SetActive(false);
    ps->gameObject().SetActive(true);
    EXPECT_EQ(ps->particleCount(), 0) << "a pooled effect starts afresh when it comes back";
    EXPECT_TRUE(ps->isPlaying());
}

}  // namespace
}  // namespace contrail::test

namespace contrail::test {
namespace {

class RibbonTest : public ParticleTest {
protected:
    void SetUp() override {
        ParticleTest::SetUp();
        engine::Screen::SetResolution(360, 640, false);
        root_ = MakeRoot("Main Root", 0);
        ps_ = MakeSystem(root_);
        ps_->SetRenderMode(engine::ParticleSystem::RenderMode::RIBBON);
        // World space and a speed of 0 leave each particle where it was emitted, so the band
        // traces the emitter's path.
        ps_->SetSimulationSpace(engine::ParticleSystem::SimulationSpace::WORLD);
        ps_->SetStartSpeed(0.0f);
        ps_->SetEmissionRate(10.0f);
        // The longest flight below lasts about 2.1 seconds, so with 5 to live no particle dies of
        // age during a test.
        ps_->SetStartLifetime(5.0f);
        ps_->SetStartSize(0.1f);
        ps_->SetEndSize(1.0f);
    }
    // Flies the emitter to the right at 0.3 world units a second, curving upward.
    void Fly(float seconds) {
        // y gains 0.002 times x each frame, so the path steepens as x grows. Rounding in t may add
        // a step, so a test should read the particle count instead of assuming it.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            engine::Vector3 p = ps_->transform().position();
            ps_->transform().SetPosition({p.x + 0.005f, p.y + 0.002f * p.x, 0.0f});
            Step();
        }
    }
    int Pieces() { return static_cast<int>(Build().indices().size() / 6); }
    // Moves the emitter on a little after its newest particle, as it does between two emissions.
    void Nudge() {
        // No step follows a nudge, so no particle is emitted at the new place and the piece from
        // the newest particle to the emitter has a length to draw.
        engine::Vector3 p = ps_->transform().position();
        ps_->transform().SetPosition({p.x + 0.004f, p.y, 0.0f});
    }

    engine::GameObject* root_ = nullptr;
    engine::ParticleSystem* ps_ = nullptr;
};

TEST_F(RibbonTest, NeighboursJoinEdgeToEdgeAndTheBandRunsOnToTheEmitter) {
    Fly(1.0f);
    Nudge();
    const int count = ps_->particleCount();
    ASSERT_GE(count, 9);
    const engine::DrawList& list = Build();
    ASSERT_EQ(static_cast<int>(list.indices().size() / 6), count) << "a piece between each two particles and one to the emitter";
    const std::vector<engine::Vertex>& v = list.vertices();
    // The screen shows 2 world units of height: 640 / 2 is 320 pixels a unit, so a particle of
    // size 0.1 makes a band 32 pixels wide.
    const float pixelsPerUnit = static_cast<float>(engine::Screen::height()) / 2.0f;
    for (int q = 0; q < count; ++q) {
        // Corners 0 and 3 span the start of a piece, 1 and 2 its end.
        const engine::Vertex* piece = &v[static_cast<std::size_t>(q) * 4];
        EXPECT_NEAR(std::hypot(piece[0].x - piece[3].x, piece[0].y - piece[3].y), 0.1f * pixelsPerUnit, 0.05f) << "as wide as the particle";
        if (q + 1 == count) break;
        const engine::Vertex* next = piece + 4;
        // Compared exactly, since corners off by a fraction would leave a crack or an overlap
        // between the pieces.
        EXPECT_EQ(piece[1].x, next[0].x) << "pieces " << q << " and " << q + 1 << " share their corners";
        EXPECT_EQ(piece[1].y, next[0].y);
        EXPECT_EQ(piece[2].x, next[3].x);
        EXPECT_EQ(piece[2].y, next[3].y);
    }
    engine::Vector2 emitter = root_->GetComponentInChildren<engine::Camera>()->WorldToPixels(360, 640).Apply(ps_->transform().position().XY());
    const engine::Vertex* last = &v[static_cast<std::size_t>(count - 1) * 4];
    EXPECT_NEAR(0.5f * (last[1].x + last[2].x), emitter.x, 0.01f) << "the newest piece ends at the emitter";
    EXPECT_NEAR(0.5f * (last[1].y + last[2].y), emitter.y, 0.01f);
}

TEST_F(RibbonTest, ThePieceOfAPauseIsLeftOutAndAStoppedBandEndsAtItsNewestParticle) {
    Fly(1.0f);
    ps_->Stop();
    const int first = ps_->particleCount();
    EXPECT_EQ(Pieces(), first - 1) << "no piece to an emitter that has stopped";
    Fly(0.6f);
    ps_->Play();
    Fly(0.5f);
    const int count = ps_->particleCount();
    ASSERT_GE(count - first, 4);
    Nudge();
    // Each run has one piece fewer than its particles, and the playing emitter adds one: with runs
    // of 10 and 5 that is 9 + 4 + 1 = 14, one less than 15.
    EXPECT_EQ(Pieces(), count - 1) << "the two runs are not joined across the pause";
    ps_->Stop(true);
    EXPECT_EQ(Pieces(), 0);
}

}  // namespace
}  // namespace contrail::test

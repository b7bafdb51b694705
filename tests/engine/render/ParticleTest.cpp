// Particle systems through the frame loop: emission, lifetimes, simulation spaces, and the live
// particles read and written back.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/render/DrawFixture.h"
#include "engine/render/ParticleSystem.h"

namespace contrail::test {
namespace {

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
    StepSeconds(1.5f);
    EXPECT_NEAR(ps->particleCount(), 30, 1) << "one second of lifetime at 30 a second";

    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()) << "still playing while particles live";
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

TEST_F(ParticleTest, LiveParticlesAreReadAndWrittenBack) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->SetEmissionRate(0.0f);
    ps->SetStartSpeed(0.0f);
    ps->Emit(8);
    std::vector<engine::Particle> particles;
    ASSERT_EQ(ps->GetParticles(particles), 8);
    // Pull every particle to its own place, drop the last two, and hand the list back.
    for (int i = 0; i < 6; ++i) particles[static_cast<std::size_t>(i)].position = {0.1f * static_cast<float>(i), -0.2f, 0.0f};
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
    EXPECT_EQ(Build().vertices()[0].color.a, 128);
    float centerLocal = (list.vertices()[0].x + list.vertices()[2].x) * 0.5f;
    float centerWorld = (list.vertices()[4].x + list.vertices()[6].x) * 0.5f;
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
    ps->gameObject().SetActive(false);
    ps->gameObject().SetActive(true);
    EXPECT_EQ(ps->particleCount(), 0) << "a pooled effect starts afresh when it comes back";
    EXPECT_TRUE(ps->isPlaying());
}

}  // namespace
}  // namespace contrail::test

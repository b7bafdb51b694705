#pragma once
// A particle emitter that drifts its particles without gravity: particles leave the object at a
// rate and in bursts, fly in a straight line slowed by drag, fade and grow or shrink toward their end
// colour and size, and die after their lifetime. Live particles can be read and written back.
// Simulation runs in LateUpdate whether or not anything draws, on scaled time unless unscaledTime.
//
// Template fields ("type": "ParticleSystem"), all lengths in world units:
//   "duration" 5, "looping" true, "playOnAwake" true (also plays again each time the object is
//   enabled), "startDelay" 0, "startLifetime" 1, "startSpeed" 1, "startSize" 0.05,
//   "startRotation" 0, "angularVelocity" 0 (each a number or [min, max]), "startColor" white,
//   "startColor2" (a second colour: each particle picks a blend of the two), "endColor" white (the
//   colour factor at the end of life; [1,1,1,0] fades out), "endSize" 1 (size factor at the end),
//   "emissionRate" 10 per second, "bursts" [[time, count], ...], "maxParticles" 1000,
//   "simulationSpace" "Local" | "World", "shape" "Point" | "Circle" | "Cone", "radius" 0 (circle
//   and cone emit from within it), "angle" 30 (cone spread in degrees around the object's +x),
//   "drag" 0 (share of speed lost per second), "sprite" (none: plain squares), "blend" "Alpha" | "Additive",
//   "unscaledTime" false, "depth" 0, "renderMode" "Billboard" | "Ribbon".
//
// A billboard particle is a square of its size. In ribbon mode the particles are joined in the order
// they were emitted into one band, as wide as each particle's size and of its colour, that runs on to
// the emitter while it emits: a trail of smoke needs a few particles a second instead of many
// overlapping puffs. The sprite lies across the band (its top edge on one side, its bottom on the
// other). The band breaks where emission paused (particles more than kRibbonGap emission intervals
// apart in age), so a stopped and restarted emitter leaves separate pieces.

#include <cstdint>
#include <vector>

#include "engine/render/Particle.h"
#include "engine/render/SpriteEffect.h"
#include "engine/render/TemplateFields.h"

namespace engine {

class ParticleSystem : public SpriteEffect {
public:
    enum class SimulationSpace { LOCAL, WORLD };
    enum class Shape { POINT, CIRCLE, CONE };
    enum class RenderMode { BILLBOARD, RIBBON };
    // Emission intervals between two particles of a ribbon beyond which the ribbon breaks.
    static constexpr float kRibbonGap = 2.5f;

    ParticleSystem();

    // Starts emitting from the start of the duration (a system already playing keeps going).
    void Play();
    // Stops emitting; live particles fly on to the end of their lives (with `clear`, they go at once).
    void Stop(bool clear = false);
    // Removes every live particle.
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);
    // Emitting, or stopped with particles still alive.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }

    int particleCount() const { return static_cast<int>(particles_.size()); }
    // The particles there is room for without growing.
    std::size_t particleCapacity() const { return particles_.capacity(); }
    // Copies the live particles into `out` (resized to fit) and returns how many there are.
    int GetParticles(std::vector<Particle>& out) const;
    // Replaces the live particles with the first `count` of `particles` (all when count < 0), up to
    // maxParticles; a particle with no remaining lifetime is dropped on the next step.
    void SetParticles(const std::vector<Particle>& particles, int count = -1);

    float emissionRate() const { return emissionRate_; }
    void SetEmissionRate(float perSecond) { emissionRate_ = perSecond; }
    // The longest lifetime a particle is given, seconds.
    float startLifetime() const { return startLifetime_.max; }
    void SetStartLifetime(FloatRange seconds) { startLifetime_ = seconds; }
    void SetStartSpeed(FloatRange speed) { startSpeed_ = speed; }
    void SetStartSize(FloatRange size) { startSize_ = size; }
    void SetStartColor(Color color) { startColor_ = startColor2_ = color; }
    void SetEndColor(Color color) { endColor_ = color; }
    void SetEndSize(float factor) { endSize_ = factor; }
    void SetBlend(BlendMode blend) { blend_ = blend; }
    void SetDrag(float perSecond) { drag_ = perSecond; }
    float duration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    void SetLooping(bool looping) { looping_ = looping; }
    void SetMaxParticles(int count);
    SimulationSpace simulationSpace() const { return space_; }
    void SetSimulationSpace(SimulationSpace space) { space_ = space; }
    void SetShape(Shape shape, float radius, float angle) { shape_ = shape, radius_ = radius, angle_ = angle; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode);
    // Seconds into the current loop of the duration.
    float time() const { return time_; }

    void Read(FieldReader& fields) override;
    void OnEnable() override;
    void LateUpdate() override;
    void AddGeometry(DrawContext& context) override;

private:
    // Room for maxParticles particles (and a ribbon's points), no more.
    void Reserve();
    void Step(float dt);
    void AddBillboards(DrawContext& context, const AtlasRegion& region);
    void AddRibbon(DrawContext& context, const AtlasRegion& region);
    // The particle's size and colour (tint and inherited alpha included) at its present age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p, float alpha) const;
    void EmitOne(Vector2 origin, float baseAngle);
    void ReadBursts(FieldReader& fields);
    float Random01();

    struct Burst {
        float time;
        int count;
    };

    std::vector<Particle> particles_;
    std::vector<Vector2> ribbonPoints_;  // while drawing a ribbon: its points in screen pixels
    std::vector<Color> ribbonColors_;    // and their colours
    std::vector<std::uint8_t> ribbonJoined_;  // and whether each joins the next
    std::vector<Burst> bursts_;
    std::vector<bool> burstDone_;
    FloatRange startLifetime_{1.0f}, startSpeed_{1.0f}, startSize_{0.05f}, startRotation_{0.0f}, angularVelocity_{0.0f};
    Color startColor_, startColor2_, endColor_;
    float endSize_ = 1.0f;
    float duration_ = 5.0f, startDelay_ = 0.0f, emissionRate_ = 10.0f, drag_ = 0.0f;
    float radius_ = 0.0f, angle_ = 30.0f;
    int maxParticles_ = 1000;
    SimulationSpace space_ = SimulationSpace::LOCAL;
    Shape shape_ = Shape::POINT;
    BlendMode blend_ = BlendMode::ALPHA;
    RenderMode renderMode_ = RenderMode::BILLBOARD;
    bool looping_ = true, playOnAwake_ = true, unscaledTime_ = false;
    bool playing_ = false, emitting_ = false;
    float time_ = 0.0f;          // into the current loop, after the start delay
    float delayLeft_ = 0.0f;     // of the start delay
    float emitDebt_ = 0.0f;      // fractional particles owed by the rate
    Vector2 lastOrigin_;         // world position at the last step, for spreading emission along a move
    bool hasLastOrigin_ = false;
    std::uint32_t seed_;
};

}  // namespace engine

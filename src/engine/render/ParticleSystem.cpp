/*
 * Simulates and draws one particle effect. Each LateUpdate runs Step, which first emits what the
 * rate and the bursts owe, then ages, moves and removes particles; AddGeometry later turns the
 * survivors into quads or a joined band. The particles stay in emission order, which the ribbon
 * depends on. Playing and emitting are separate states: a system that has stopped emitting keeps
 * playing until its last particle is gone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Angle.h"
#include "engine/core/Time.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {
std::uint32_t NextSeed() {
    // Each system draws from its own sequence, so effects never shift the game's random draws.
    static std::uint32_t counter = 0;
    // The low bit is forced on because a zero seed would make Random01 return zero for good.
    return 0x9E3779B9u * ++counter | 1u;
}
}  // namespace

// Room for the particles is made once the system's own limit is known (its template is read before
// it is first enabled), not for the default thousand every system would otherwise carry.
ParticleSystem::ParticleSystem() : seed_(NextSeed()) {}

// A xorshift step; its top 24 bits, which a float holds exactly, are scaled to 0 up to but not
// including 1.
float ParticleSystem::Random01() {
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    return static_cast<float>(seed_ >> 8) * (1.0f / 16777216.0f);
}

// Does nothing while already emitting. After a Stop that left particles alive it restarts the
// clock, the delay and the bursts and keeps those particles.
void ParticleSystem::Play() {
    if (playing_ && emitting_) return;
    playing_ = emitting_ = true;
    time_ = 0.0f;
    delayLeft_ = startDelay_;
    emitDebt_ = 0.0f;
    // The first step then starts from the present place instead of spreading particles from where
    // the last run ended.
    hasLastOrigin_ = false;
    // Step looks up burstDone_ by burst index, so it needs one flag per burst.
    burstDone_.assign(bursts_.size(), false);
}

// Without clear, the living particles run out their time and Step ends the playing state after the
// last one.
void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) Clear();
    if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

void ParticleSystem::SetMaxParticles(int count) {
    maxParticles_ = std::max(0, count);
    Reserve();
}

void ParticleSystem::Reserve() {
    const auto count = static_cast<std::size_t>(maxParticles_);
    // reserve never shrinks a vector, so a smaller limit gives memory back by swapping in a fresh
    // one, and only when no particle would be lost.
    if (particles_.empty() && particles_.capacity() > count) std::vector<Particle>().swap(particles_);
    particles_.reserve(count);
    if (renderMode_ == RenderMode::RIBBON) {
        // One more than the limit, for the point at the emitter itself.
        ribbonPoints_.reserve(count + 1);
        ribbonColors_.reserve(count + 1);
        ribbonJoined_.reserve(count + 1);
    }
}

void ParticleSystem::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    SetMaxParticles(maxParticles_);  // room for a ribbon's points
}

// Works whether or not the system is playing, since Step ages and moves particles in either case.
void ParticleSystem::Emit(int count) {
    Vector3 p = transform().position();
    float angle = transform().rotationZ();
    for (int i = 0; i < count; ++i) EmitOne(p.XY(), angle);
}

void ParticleSystem::EmitOne(Vector2 origin, float baseAngle) {
    // At the limit new particles are dropped; older ones are not replaced.
    if (static_cast<int>(particles_.size()) >= maxParticles_) return;
    float direction = baseAngle;
    Vector2 offset;
    switch (shape_) {
        case Shape::POINT:
            direction = Random01() * 360.0f;
            break;
        case Shape::CIRCLE: {
            direction = Random01() * 360.0f;
            // The square root spreads particles evenly over the disc: a draw of 0.25 gives half
            // the radius, and the inner half of the radius holds a quarter of the area.
            float r = radius_ * std::sqrt(Random01());
            // The offset uses the direction of flight, so particles move straight out from the
            // centre.
            offset = {std::cos(direction * kDeg2Rad) * r, std::sin(direction * kDeg2Rad) * r};
            break;
        }
        case Shape::CONE: {
            // angle_ is the full opening: 30 gives directions from 15 degrees below the base angle
            // to 15 above.
            direction = baseAngle + (Random01() - 0.5f) * angle_;
            // The starting place lies on a line square to the base angle, up to radius_ to either
            // side.
            float across = (Random01() * 2.0f - 1.0f) * radius_;
            offset = {-std::sin(baseAngle * kDeg2Rad) * across, std::cos(baseAngle * kDeg2Rad) * across};
            break;
        }
    }
    Particle p;
    float speed = startSpeed_.At(Random01());
    p.velocity = Vector3{std::cos(direction * kDeg2Rad) * speed, std::sin(direction * kDeg2Rad) * speed, 0.0f};
    // Local particles store the offset alone; the system's position is added when they are drawn.
    p.position = space_ == SimulationSpace::WORLD ? Vector3(origin + offset) : Vector3(offset);
    // The minimum keeps SizeOf and ColorOf from dividing by zero.
    p.startLifetime = p.remainingLifetime = std::max(1e-3f, startLifetime_.At(Random01()));
    p.startSize = startSize_.At(Random01());
    p.startColor = Color::Lerp(startColor_, startColor2_, Random01());
    p.rotation = startRotation_.At(Random01());
    p.angularVelocity = angularVelocity_.At(Random01());
    particles_.push_back(p);
}

// Emission comes before ageing, so a new particle already moves and loses dt in the step that
// makes it.
void ParticleSystem::Step(float dt) {
    Vector2 origin = transform().position().XY();
    if (!hasLastOrigin_) lastOrigin_ = origin;
    if (playing_ && emitting_) {
        if (delayLeft_ > 0.0f) {
            // Emission starts in the step after the one that uses up the delay.
            delayLeft_ -= dt;
        } else {
            // Fractions of a particle carry over: at 50 per second and steps of 1/60 s the debt is
            // 0.83, which emits none, then 1.67, which emits one and leaves 0.67.
            emitDebt_ += emissionRate_ * dt;
            int count = static_cast<int>(emitDebt_);
            emitDebt_ -= static_cast<float>(count);
            time_ += dt;
            // time_ has already advanced, so a burst at time 0 fires in the first emitting step.
            for (std::size_t i = 0; i < bursts_.size(); ++i)
                if (!burstDone_[i] && bursts_[i].time <= time_) {
                    burstDone_[i] = true;
                    count += bursts_[i].count;
                }
            if (time_ >= duration_) {
                if (looping_) {
                    // Keeps the overshoot: with a duration of 2, a time of 2.05 becomes 0.05. A
                    // zero duration is kept from fmod, which would give NaN.
                    time_ = duration_ > 0.0f ? std::fmod(time_, duration_) : 0.0f;
                    burstDone_.assign(bursts_.size(), false);
                } else {
                    emitting_ = false;
                }
            }
            // Four particles land at 0.25, 0.5, 0.75 and 1 of the way, the last at the emitter's
            // present place.
            float angle = transform().rotationZ();
            // Spread this step's particles along the way the emitter moved, so a fast one leaves no gaps.
            for (int i = 0; i < count; ++i)
                EmitOne(Vector2::Lerp(lastOrigin_, origin, (static_cast<float>(i) + 1.0f) / static_cast<float>(count)), angle);
        }
    }
    // Updated on idle and delayed steps too, so emission that starts later does not trail back to
    // an old place.
    lastOrigin_ = origin;
    hasLastOrigin_ = true;

    // Clamped because strong drag on a long step would turn the velocity round: drag 3 with dt 0.5
    // gives -0.5, so 0.
    float keep = std::max(0.0f, 1.0f - drag_ * dt);
    std::size_t alive = 0;
    for (Particle& p : particles_) {
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) continue;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        // Survivors slide down over the dead ones in place, which keeps emission order; filling a
        // hole with the last particle would tangle a ribbon.
        particles_[alive++] = p;
    }
    particles_.resize(alive);
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::LateUpdate() { Step(unscaledTime_ ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::OnEnable() {
    if (particles_.capacity() < static_cast<std::size_t>(maxParticles_)) Reserve();
    if (!playOnAwake_) return;
    Clear();
    // Play returns at once when both flags are set, so they are cleared to force a restart.
    playing_ = emitting_ = false;
    Play();
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out.assign(particles_.begin(), particles_.end());
    return static_cast<int>(out.size());
}

// Replaces all living particles. A negative count takes the whole vector, and the result never
// exceeds the vector's size or maxParticles_.
void ParticleSystem::SetParticles(const std::vector<Particle>& particles, int count) {
    std::size_t n = count < 0 ? particles.size() : std::min(particles.size(), static_cast<std::size_t>(count));
    n = std::min(n, static_cast<std::size_t>(maxParticles_));
    particles_.assign(particles.begin(), particles.begin() + static_cast<std::ptrdiff_t>(n));
}

float ParticleSystem::SizeOf(const Particle& p) const {
    // Runs from 0 at birth to 1 at death. SetParticles can hand in a remaining time above the
    // starting one, hence the clamp.
    float t = Clamp01(1.0f - p.remainingLifetime / p.startLifetime);
    // endSize_ is a factor, not a size: a start of 0.4 with endSize_ 0.5 is 0.3 at half life.
    return p.startSize * Lerp(1.0f, endSize_, t);
}

Color ParticleSystem::ColorOf(const Particle& p, float alpha) const {
    float t = Clamp01(1.0f - p.remainingLifetime / p.startLifetime);
    // endColor_ also multiplies: a new particle shows its start colour times the tint, a dying one
    // that times endColor_.
    Color c = p.startColor * Color::Lerp(Color::White(), endColor_, t) * tint_;
    c.a *= alpha;
    return c;
}

void ParticleSystem::AddGeometry(DrawContext& context) {
    // AddRibbon reads the last particle, so it must not be reached with none.
    if (particles_.empty()) return;
    const Sprite* sprite = sprite_.Resolve(context.graphics);
    AtlasRegion region = sprite ? sprite->region : context.graphics.atlas().White(0);
    if (renderMode_ == RenderMode::RIBBON) AddRibbon(context, region);
    else AddBillboards(context, region);
}

void ParticleSystem::AddBillboards(DrawContext& context, const AtlasRegion& region) {
    const Affine2D& view = context.worldToScreen;
    // Local particles take only their origin from the object; offsets and sizes go through the
    // view, so the object's rotation and scale do not bend them.
    Vector2 localOrigin = context.localToScreen.Apply({0.0f, 0.0f});
    int* idx = nullptr;
    int base = 0;
    const int n = static_cast<int>(particles_.size());
    Vertex* v = context.list.Reserve(region.page, blend_, 4 * n, 6 * n, &idx, &base);
    for (const Particle& p : particles_) {
        Color32 c32 = Color32::From(ColorOf(p, context.alpha));
        float half = 0.5f * SizeOf(p);
        Vector2 center = space_ == SimulationSpace::WORLD ? view.Apply(p.position.XY()) : localOrigin + view.ApplyVector(p.position.XY());
        Vector2 ax = view.ApplyVector({half, 0.0f}), ay = view.ApplyVector({0.0f, half});
        if (p.rotation != 0.0f) {
            float cs = std::cos(p.rotation * kDeg2Rad), sn = std::sin(p.rotation * kDeg2Rad);
            // Turns the half-axes from x towards y: at 90 degrees the right axis becomes the old
            // up axis, and the up axis the old left.
            Vector2 rx = ax * cs + ay * sn, ry = ay * cs - ax * sn;
            ax = rx;
            ay = ry;
        }
        // Corners: top-left, top-right, bottom-right, bottom-left (in world terms).
        v[0] = {center.x - ax.x + ay.x, center.y - ax.y + ay.y, c32, region.u0, region.v0};
        v[1] = {center.x + ax.x + ay.x, center.y + ax.y + ay.y, c32, region.u1, region.v0};
        v[2] = {center.x + ax.x - ay.x, center.y + ax.y - ay.y, c32, region.u1, region.v1};
        v[3] = {center.x - ax.x - ay.x, center.y - ax.y - ay.y, c32, region.u0, region.v1};
        // Two triangles share the diagonal from corner 0 to corner 2; base makes the indices count
        // from the start of the whole list.
        idx[0] = base, idx[1] = base + 1, idx[2] = base + 2, idx[3] = base, idx[4] = base + 2, idx[5] = base + 3;
        v += 4;
        idx += 6;
        base += 4;
    }
}

void ParticleSystem::AddRibbon(DrawContext& context, const AtlasRegion& region) {
    // Points: the particles in emission order, then the emitter itself while it emits. Neighbouring
    // points are joined by a piece of the band; each point has one pair of edge corners across the
    // band (square to the way the band runs there, half its size out on each side), shared by the
    // pieces on either side of it, so pieces meet exactly. A piece has the mean colour of its ends.
    const Affine2D& view = context.worldToScreen;
    const Vector2 localOrigin = context.localToScreen.Apply({0.0f, 0.0f});
    // The largest age difference, in seconds, that still joins two points: kRibbonGap times the
    // mean time between emissions.
    const float gap = kRibbonGap / std::max(1e-3f, emissionRate_);
    auto age = [](const Particle& p) { return p.startLifetime - p.remainingLifetime; };
    const std::size_t n = particles_.size();
    Particle head = particles_.back();  // the emitter's own place, as a particle emitted just now
    head.position = space_ == SimulationSpace::WORLD ? Vector3(transform().position().XY()) : Vector3{};
    // Full lifetime means age 0, so the head has the newest particle's starting size and colour.
    head.remainingLifetime = head.startLifetime;
    // The head is left out once the newest particle is older than the gap, or the band would
    // stretch across a pause in emission.
    const std::size_t m = n + (emitting_ && age(particles_.back()) <= gap ? 1 : 0);
    auto point = [&](std::size_t i) -> const Particle& { return i < n ? particles_[i] : head; };
    // Each point's place on the screen and colour, and whether it joins the next, worked out once.
    ribbonPoints_.resize(m);
    ribbonColors_.resize(m);
    ribbonJoined_.resize(m);
    for (std::size_t i = 0; i < m; ++i) {
        Vector2 p = point(i).position.XY();
        ribbonPoints_[i] = space_ == SimulationSpace::WORLD ? view.Apply(p) : localOrigin + view.ApplyVector(p);
        ribbonColors_[i] = ColorOf(point(i), context.alpha);
    }
    int pieces = 0;
    for (std::size_t i = 0; i < m; ++i) {
        // The piece to the head passed its age test above. Points that nearly coincide are not
        // joined, as they give no direction for the band.
        const bool joined = i + 1 < m && (i + 1 == n || std::fabs(age(point(i)) - age(point(i + 1))) <= gap) &&
                            Vector2::Distance(ribbonPoints_[i], ribbonPoints_[i + 1]) > 1e-3f;
        ribbonJoined_[i] = joined;
        pieces += joined;
    }
    // Leaves before Reserve, so a ribbon without pieces adds nothing to the draw list.
    if (pieces == 0) return;
    const float pixelsPerUnit = view.ApplyVector({1.0f, 0.0f}).Magnitude();
    auto side = [&](std::size_t i) {  // from the point to its corner on the left of the way the band runs
        // An unjoined side falls back to the point itself, so an end of the band follows its
        // single piece and an inner point the line between its two neighbours.
        Vector2 before = i > 0 && ribbonJoined_[i - 1] ? ribbonPoints_[i - 1] : ribbonPoints_[i];
        Vector2 after = ribbonJoined_[i] ? ribbonPoints_[i + 1] : ribbonPoints_[i];
        Vector2 along = (after - before).Normalized();
        return Vector2{-along.y, along.x} * (0.5f * SizeOf(point(i)) * pixelsPerUnit);
    };
    int* idx = nullptr;
    int base = 0;
    // pieces counts the joined flags, and the loop below writes one quad per flag, so the room is
    // filled exactly.
    Vertex* v = context.list.Reserve(region.page, blend_, 4 * pieces, 6 * pieces, &idx, &base);
    // The band samples only the sprite's middle column, running from v0 on one edge to v1 on the
    // other.
    const float u = 0.5f * (region.u0 + region.u1);
    Vector2 sideOlder = side(0);
    for (std::size_t i = 0; i + 1 < m; ++i) {
        Vector2 sideNewer = side(i + 1);
        if (ribbonJoined_[i]) {
            Vector2 a = ribbonPoints_[i], b = ribbonPoints_[i + 1];
            Color32 c = Color32::From(Color::Lerp(ribbonColors_[i], ribbonColors_[i + 1], 0.5f));
            v[0] = {a.x + sideOlder.x, a.y + sideOlder.y, c, u, region.v0};
            v[1] = {b.x + sideNewer.x, b.y + sideNewer.y, c, u, region.v0};
            v[2] = {b.x - sideNewer.x, b.y - sideNewer.y, c, u, region.v1};
            v[3] = {a.x - sideOlder.x, a.y - sideOlder.y, c, u, region.v1};
            idx[0] = base, idx[1] = base + 1, idx[2] = base + 2, idx[3] = base, idx[4] = base + 2, idx[5] = base + 3;
            v += 4;
            idx += 6;
            base += 4;
        }
        // Carried over even across a gap, so each point's side is worked out once and both its
        // pieces use the same corners.
        sideOlder = sideNewer;
    }
}

void ParticleSystem::ReadBursts(FieldReader& fields) {
    const nlohmann::json* raw = fields.Raw("bursts");
    // An absent field keeps the bursts as they are; a present one replaces the whole list. [[0,
    // 20], [0.5, 10]] emits 20 at the start and 10 half a second later.
    if (!raw) return;
    if (!raw->is_array()) fields.Fail("bursts", "expected [[time, count], ...]");
    bursts_.clear();
    for (const auto& b : *raw) {
        if (!b.is_array() || b.size() != 2 || !b[0].is_number() || !b[1].is_number_integer())
            fields.Fail("bursts", "expected [[time, count], ...]");
        bursts_.push_back({b[0].get<float>(), b[1].get<int>()});
    }
}

void ParticleSystem::Read(FieldReader& fields) {
    SpriteEffect::Read(fields);
    fields.Read("duration", duration_);
    fields.Read("looping", looping_);
    fields.Read("playOnAwake", playOnAwake_);
    fields.Read("startDelay", startDelay_);
    ReadRange(fields, "startLifetime", startLifetime_);
    ReadRange(fields, "startSpeed", startSpeed_);
    ReadRange(fields, "startSize", startSize_);
    ReadRange(fields, "startRotation", startRotation_);
    ReadRange(fields, "angularVelocity", angularVelocity_);
    // A lone startColor sets both ends of the random blend, giving one colour; startColor2 must be
    // read after it to widen the range.
    if (fields.Read("startColor", startColor_)) startColor2_ = startColor_;
    fields.Read("startColor2", startColor2_);
    fields.Read("endColor", endColor_);
    fields.Read("endSize", endSize_);
    fields.Read("emissionRate", emissionRate_);
    ReadBursts(fields);
    // Read into a copy so that the new limit goes through SetMaxParticles, which clamps it and
    // makes room.
    int max = maxParticles_;
    if (fields.Read("maxParticles", max)) SetMaxParticles(max);
    fields.ReadEnum("simulationSpace", space_, {{"Local", SimulationSpace::LOCAL}, {"World", SimulationSpace::WORLD}});
    fields.ReadEnum("shape", shape_, {{"Point", Shape::POINT}, {"Circle", Shape::CIRCLE}, {"Cone", Shape::CONE}});
    fields.Read("radius", radius_);
    fields.Read("angle", angle_);
    fields.Read("drag", drag_);
    fields.ReadEnum("blend", blend_, {{"Alpha", BlendMode::ALPHA}, {"Additive", BlendMode::ADDITIVE}});
    fields.Read("unscaledTime", unscaledTime_);
    RenderMode mode = renderMode_;
    fields.ReadEnum("renderMode", mode, {{"Billboard", RenderMode::BILLBOARD}, {"Ribbon", RenderMode::RIBBON}});
    // Comes after maxParticles, so a ribbon's buffers are sized for the final limit.
    SetRenderMode(mode);
}

}  // namespace engine

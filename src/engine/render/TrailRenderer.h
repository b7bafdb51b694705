#pragma once
// A ribbon behind a moving object: while emitting, the object's world position is recorded whenever
// it has moved minVertexDistance; each point lives `time` seconds, and the ribbon narrows from
// startWidth at the object to endWidth at its oldest point while its colour fades from startColor to
// endColor. Points are kept in LateUpdate on scaled time (unscaledTime: real time); enabling the object
// starts a fresh ribbon.
//
// Template fields ("type": "TrailRenderer"), lengths in world units: "time" 0.5, "startWidth" 0.03,
// "endWidth" 0, "startColor" white, "endColor" [1,1,1,0], "minVertexDistance" 0.005, "emitting" true,
// "sprite" (stretched along the ribbon; none: plain colour), "maxPoints" 256, "unscaledTime" false,
// "depth" 0.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"
#include "engine/render/SpriteEffect.h"

namespace engine {

class TrailRenderer : public SpriteEffect {
public:
    TrailRenderer();

    bool emitting() const { return emitting_; }
    // Stops or resumes adding points; the ribbon already laid fades away by itself.
    void SetEmitting(bool emitting) { emitting_ = emitting; }
    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    void SetWidth(float start, float end) { startWidth_ = start, endWidth_ = end; }
    void SetColors(Color start, Color end) { startColor_ = start, endColor_ = end; }
    // Removes the whole ribbon.
    void Clear() { count_ = 0; }
    // Points laid and still alive (the object's own position is not counted).
    int positionCount() const { return count_; }
    // A laid point, 0 the newest.
    Vector2 GetPosition(int index) const;

    void Read(FieldReader& fields) override;
    void OnEnable() override;
    void LateUpdate() override;
    void AddGeometry(DrawContext& context) override;

private:
    struct Point {
        Vector2 position;  // world units
        float age;         // seconds
    };
    // Ring of points; newest at head_ - 1.
    Point& At(int newestFirst);
    const Point& At(int newestFirst) const;
    void Add(Vector2 position);

    std::vector<Point> points_;
    int head_ = 0;
    int count_ = 0;
    Vector2 current_;  // the object's world position at the last step
    float time_ = 0.5f, startWidth_ = 0.03f, endWidth_ = 0.0f, minVertexDistance_ = 0.005f;
    Color startColor_, endColor_{1.0f, 1.0f, 1.0f, 0.0f};
    bool emitting_ = true, unscaledTime_ = false;
};

}  // namespace engine

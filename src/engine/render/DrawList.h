#pragma once
// One frame's geometry in screen pixels (origin top-left, y down), grouped into batches that a back
// end draws with one call each: consecutive geometry with the same atlas page, blend mode and clip
// rectangle shares a batch. The list keeps its storage between frames, so a steady frame allocates
// nothing.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine {

enum class BlendMode : std::uint8_t { ALPHA, ADDITIVE };

struct Color32 {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    static Color32 From(Color c) { return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)}; }
    bool operator==(const Color32&) const = default;
};

// A vertex as the back ends read it: position in screen pixels, colour, texture coordinates in 0..1.
struct Vertex {
    float x = 0.0f, y = 0.0f;
    Color32 color;
    float u = 0.0f, v = 0.0f;
};

// A clip rectangle in whole screen pixels.
struct ScreenRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ScreenRect&) const = default;
};

struct DrawBatch {
    int page = 0;
    BlendMode blend = BlendMode::ALPHA;
    int clip = -1;  // index into clips(), -1: not clipped
    int firstIndex = 0;
    int indexCount = 0;
};

class DrawList {
public:
    void Clear();

    // Registers a clip rectangle and returns its index for SetClip.
    int AddClip(ScreenRect rect);
    // Clips what is added from now on (-1: nothing clipped).
    void SetClip(int clip) { clip_ = clip; }
    int clip() const { return clip_; }

    // Room for vertexCount vertices and indexCount indices on a page. Writes the first new vertex's
    // index to baseVertex and the index storage to indicesOut; both pointers stay valid until the next
    // Reserve or Clear.
    Vertex* Reserve(int page, BlendMode blend, int vertexCount, int indexCount, int** indicesOut, int* baseVertex);
    // A quad with corners in order (any winding): positions and texture coordinates per corner.
    void AddQuad(int page, BlendMode blend, const Vector2 (&pos)[4], const Vector2 (&uv)[4], Color32 color);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    const std::vector<ScreenRect>& clips() const { return clips_; }
    // Page of the batch being filled, or -1 before the first; lets untextured geometry stay on it.
    int currentPage() const { return batches_.empty() ? -1 : batches_.back().page; }

private:
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawBatch> batches_;
    std::vector<ScreenRect> clips_;
    int clip_ = -1;
};

}  // namespace engine

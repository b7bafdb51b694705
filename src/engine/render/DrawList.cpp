/*
 * Appends geometry to shared vertex and index arrays and records which run of indices belongs to
 * each batch. Reserve makes the room and picks the batch, and AddQuad fills that room through the
 * pointers it gets back. Clear also drops the clip rectangles, so they must be added again for the
 * next frame.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clips_.clear();
    clip_ = -1;
}

int DrawList::AddClip(ScreenRect rect) {
    clips_.push_back(rect);
    return static_cast<int>(clips_.size()) - 1;
}

Vertex* DrawList::Reserve(int page, BlendMode blend, int vertexCount, int indexCount, int** indicesOut, int* baseVertex) {
    // Only the last batch is compared, which keeps the drawing order: quads on pages 0, 1, 0 make
    // three batches.
    bool same = !batches_.empty() && batches_.back().page == page && batches_.back().blend == blend &&
                batches_.back().clip == clip_;
    if (!same) batches_.push_back({page, blend, clip_, static_cast<int>(indices_.size()), 0});
    batches_.back().indexCount += indexCount;

    std::size_t v0 = vertices_.size();
    std::size_t i0 = indices_.size();
    vertices_.resize(v0 + static_cast<std::size_t>(vertexCount));
    indices_.resize(i0 + static_cast<std::size_t>(indexCount));
    *baseVertex = static_cast<int>(v0);
    *indicesOut = indices_.data() + i0;
    return vertices_.data() + v0;
}

void DrawList::AddQuad(int page, BlendMode blend, const Vector2 (&pos)[4], const Vector2 (&uv)[4], Color32 color) {
    int* idx = nullptr;
    int base = 0;
    Vertex* v = Reserve(page, blend, 4, 6, &idx, &base);
    for (int i = 0; i < 4; ++i) v[i] = {pos[i].x, pos[i].y, color, uv[i].x, uv[i].y};
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal; base makes the indices absolute.
    idx[0] = base;
    idx[1] = base + 1;
    idx[2] = base + 2;
    idx[3] = base;
    idx[4] = base + 2;
    idx[5] = base + 3;
}

}  // namespace engine

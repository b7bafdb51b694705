/*
 * Reads a drawable's depth and turns local rectangles into textured screen quads, skipping regions
 * that are not valid.
 */
#include "engine/render/Renderable.h"

#include "engine/render/TextureAtlas.h"
#include "engine/scene/FieldReader.h"

namespace engine {

void Renderable::Read(FieldReader& fields) { fields.Read("depth", depth_); }

void DrawContext::AddRect(const AtlasRegion& region, Vector2 min, Vector2 max, Color color, bool flipX, bool flipY,
                          BlendMode blend) {
    if (!region.valid()) return;
    Vector2 pos[4] = {localToScreen.Apply({min.x, max.y}), localToScreen.Apply({max.x, max.y}),
                      localToScreen.Apply({max.x, min.y}), localToScreen.Apply({min.x, min.y})};
    // Mirroring swaps texture edges, not corners, so the quad keeps its place and corner order.
    float u0 = flipX ? region.u1 : region.u0, u1 = flipX ? region.u0 : region.u1;
    float v0 = flipY ? region.v1 : region.v0, v1 = flipY ? region.v0 : region.v1;
    Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    // The colour is a copy, so fading it leaves the caller's value alone.
    color.a *= alpha;
    list.AddQuad(region.page, blend, pos, uv, Color32::From(color));
}

}  // namespace engine

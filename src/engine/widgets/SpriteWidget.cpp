/*
 * Turns a sprite, a rectangle and a tint into vertices. AddGeometry looks the sprite up at draw
 * time, then either adds one stretched rectangle or passes on to AddSliced, which writes a 4 by 4
 * grid of vertices itself. The rectangle comes from localMin and localMax, which call the width
 * and height overridden here, so an unset size gives the sprite's natural size to drawing and to
 * anchoring alike.
 */
#include "engine/widgets/SpriteWidget.h"

#include <utility>

#include "engine/render/Graphics.h"
#include "engine/render/SpriteSize.h"
#include "engine/scene/FieldReader.h"

namespace engine {

// Widget starts at 100 by 100, so the unset mark has to be written here. A negative value means
// unset; 0 is a real size.
SpriteWidget::SpriteWidget() {
    width_ = -1.0f;  // until set: the sprite's own size
    height_ = -1.0f;
}

// The size is kept by sprite name and asked for again only when the name differs, since one draw
// can call this several times through localMin and localMax.
Vector2 SpriteWidget::NaturalSize() const {
    if (naturalFor_ != spriteName()) {
        natural_ = SpriteNaturalSize(spriteName());
        naturalFor_ = spriteName();
    }
    return natural_;
}

// Each axis falls back alone: width 200 with no height gives 200 by the sprite's natural height,
// with no aspect kept.
float SpriteWidget::width() const { return width_ >= 0.0f ? width_ : NaturalSize().x; }
float SpriteWidget::height() const { return height_ >= 0.0f ? height_ : NaturalSize().y; }

void SpriteWidget::AddGeometry(DrawContext& context) {
    const Sprite* sprite = sprite_.Resolve(context.graphics);
    if (!sprite || color().a <= 0.0f) return;
    if (type_ == Type::SLICED) {
        AddSliced(context, sprite->region, sprite->size, color());
        return;
    }
    bool fx = flip_ == Flip::HORIZONTALLY || flip_ == Flip::BOTH;
    bool fy = flip_ == Flip::VERTICALLY || flip_ == Flip::BOTH;
    context.AddRect(sprite->region, localMin(), localMax(), color(), fx, fy);
}

void SpriteWidget::AddSliced(DrawContext& context, const AtlasRegion& region, Vector2 natural, Color color) {
    Vector2 lo = localMin(), hi = localMax();
    bool fx = flip_ == Flip::HORIZONTALLY || flip_ == Flip::BOTH;
    bool fy = flip_ == Flip::VERTICALLY || flip_ == Flip::BOTH;
    float bl = border_.left, br = border_.right, bt = border_.top, bb = border_.bottom;
    // Texture borders as shares of the sprite, before mirroring.
    float ul = natural.x > 0 ? bl / natural.x : 0, ur = natural.x > 0 ? br / natural.x : 0;
    // A natural size of 0 gives shares of 0 instead of a division by zero.
    float vt = natural.y > 0 ? bt / natural.y : 0, vb = natural.y > 0 ? bb / natural.y : 0;
    // A mirrored sprite shows its right border on the left, so the border widths change sides here
    // and the texture cuts are reversed to match below. The shares above stay tied to the
    // unmirrored texture.
    if (fx) std::swap(bl, br);
    if (fy) std::swap(bt, bb);
    // Borders wider than the widget shrink together.
    float w = hi.x - lo.x, h = hi.y - lo.y;
    // Borders of 30 and 50 on a widget 40 wide give k = 0.5, so 15 and 25: they meet exactly and
    // the middle column has no width.
    if (bl + br > w && bl + br > 0) { float k = w / (bl + br); bl *= k; br *= k; }
    if (bt + bb > h && bt + bb > 0) { float k = h / (bt + bb); bt *= k; bb *= k; }
    float xs[4] = {lo.x, lo.x + bl, hi.x - br, hi.x};
    // Rows run from the top down, so ys falls while vs goes from v0 to v1; the two must keep the
    // same order.
    float ys[4] = {hi.y, hi.y - bt, lo.y + bb, lo.y};
    float du = region.u1 - region.u0, dv = region.v1 - region.v0;
    // The borders are cut as parts of the atlas region: a left border of 20 on a sprite 100 wide
    // puts the first cut a fifth of the way from u0 to u1.
    float us[4] = {region.u0, region.u0 + ul * du, region.u1 - ur * du, region.u1};
    float vs[4] = {region.v0, region.v0 + vt * dv, region.v1 - vb * dv, region.v1};
    if (fx) std::swap(us[0], us[3]), std::swap(us[1], us[2]);
    if (fy) std::swap(vs[0], vs[3]), std::swap(vs[1], vs[2]);

    color.a *= context.alpha;
    Color32 c = Color32::From(color);
    int* idx = nullptr;
    int base = 0;
    // The nine quads share 16 vertices and take 9 x 6 = 54 indices. The returned base is added to
    // each index so that it counts from where these vertices begin.
    Vertex* v = context.list.Reserve(region.page, BlendMode::ALPHA, 16, 54, &idx, &base);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            Vector2 p = context.localToScreen.Apply({xs[col], ys[row]});
            v[row * 4 + col] = {p.x, p.y, c, us[col], vs[row]};
        }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            int k = base + row * 4 + col;
            int* q = idx + (row * 3 + col) * 6;
            // k is the quad's top left corner, k + 1 the one to its right and k + 4 the one below.
            // Row 1, column 2 with base 0 gives k = 6 and the triangles 6, 7, 11 and 6, 11, 10.
            q[0] = k, q[1] = k + 1, q[2] = k + 5, q[3] = k, q[4] = k + 5, q[5] = k + 4;
        }
}

void SpriteWidget::Read(FieldReader& fields) {
    Widget::Read(fields);
    std::string name;
    if (fields.Read("sprite", ASSET_KIND::SPRITE, name)) SetSpriteName(name);
    // "type" names the component itself in a template entry, so the sprite kind has its own key.
    fields.ReadEnum("spriteType", type_, {{"Simple", Type::SIMPLE}, {"Sliced", Type::SLICED}});
    if (const nlohmann::json* b = fields.Raw("border")) {
        if (b->is_number()) {
            float x = b->get<float>();
            border_ = {x, x, x, x};
        } else if (b->is_array() && b->size() == 4) {
            for (const auto& e : *b)
                if (!e.is_number()) fields.Fail("border", "expected a number or [left, bottom, right, top]");
            // The array order is that of Border's members, with bottom before right.
            border_ = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()};
        } else {
            fields.Fail("border", "expected a number or [left, bottom, right, top]");
        }
    }
    fields.ReadEnum("flip", flip_,
               {{"Nothing", Flip::NOTHING}, {"Horizontally", Flip::HORIZONTALLY}, {"Vertically", Flip::VERTICALLY}, {"Both", Flip::BOTH}});
}

}  // namespace engine

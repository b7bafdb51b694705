#pragma once
// A sprite from the atlas drawn over the widget's rectangle, tinted by its colour. Simple sprites
// stretch; sliced sprites keep their borders (in UI units of the sprite's own size) and stretch only
// the middle, so a rounded panel keeps round corners at any size. A sprite widget with no size of its
// own takes its sprite's natural size.
//
// Template fields ("type": "SpriteWidget"): the Widget fields, "sprite" (name under assets/Sprites),
// "spriteType" "Simple" | "Sliced", "border" (one number or [left, bottom, right, top]), "flip" "Nothing" |
// "Horizontally" | "Vertically" | "Both".

#include <string>

#include "engine/render/SpriteRef.h"
#include "engine/widgets/Widget.h"

namespace engine {

class SpriteWidget : public Widget {
public:
    enum class Type { SIMPLE, SLICED };
    enum class Flip { NOTHING, HORIZONTALLY, VERTICALLY, BOTH };
    struct Border {
        float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    };

    SpriteWidget();

    const std::string& spriteName() const { return sprite_.name(); }
    // Shows another sprite (a name with no sprite draws nothing and is reported once).
    void SetSpriteName(std::string name) { sprite_.SetName(std::move(name)); }
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    Border border() const { return border_; }
    void SetBorder(Border border) { border_ = border; }
    Flip flip() const { return flip_; }
    void SetFlip(Flip flip) { flip_ = flip; }

    // Width and height: the widget's own, or the sprite's natural size when it has none.
    float width() const override;
    float height() const override;

    void Read(FieldReader& fields) override;
    void AddGeometry(DrawContext& context) override;
    void ListSprites(std::vector<std::string>& names) const override {
        if (!sprite_.name().empty()) names.push_back(sprite_.name());
    }

private:
    Vector2 NaturalSize() const;
    void AddSliced(DrawContext& context, const AtlasRegion& region, Vector2 natural, Color color);

    SpriteRef sprite_;
    mutable std::string naturalFor_;  // the sprite natural_ was read for
    mutable Vector2 natural_;
    Type type_ = Type::SIMPLE;
    Border border_;
    Flip flip_ = Flip::NOTHING;
};

}  // namespace engine

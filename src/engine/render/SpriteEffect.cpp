/*
 * The sprite name is replaced only when the field read succeeds, otherwise the current one stays.
 */
#include "engine/render/SpriteEffect.h"

#include "engine/scene/FieldReader.h"

namespace engine {

void SpriteEffect::Read(FieldReader& fields) {
    Renderable::Read(fields);
    std::string sprite;
    if (fields.Read("sprite", ASSET_KIND::SPRITE, sprite)) SetSprite(std::move(sprite));
}

}  // namespace engine

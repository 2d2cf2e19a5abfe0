/*
 * Sets up sprites as unlit, blended quads, works out their world size from the bitmap, and turns a
 * saved path back into a bitmap through the installed loader.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Reflector.h"

namespace engine {

SpriteRenderer::SpriteRenderer() {
    material_.shading = Shading::Unlit;
    material_.transparent = true;
}

Vector2 SpriteRenderer::size() const {
    // A 200 x 100 bitmap at 100 pixels per unit gives 2 x 1.
    if (!sprite || pixelsPerUnit <= 0) return {1, 1};
    return {static_cast<float>(sprite->width()) / pixelsPerUnit,
            static_cast<float>(sprite->height()) / pixelsPerUnit};
}

void SpriteRenderer::SetSprite(std::shared_ptr<const Texture2D> s, std::string path) {
    sprite = std::move(s);
    spritePath = std::move(path);
}

SpriteRenderer::SpriteLoader& SpriteRenderer::Loader() {
    static SpriteLoader loader;
    return loader;
}

void SpriteRenderer::Reflect(Reflector& r) {
    std::string path = spritePath;
    r.Field("sprite", path);
    // An unchanged path keeps the current bitmap without calling the loader.
    if (r.reading() && path != spritePath) {
        spritePath = path;
        sprite = path.empty() || !Loader() ? nullptr : Loader()(path);
    }
    r.Field("color", color);
    r.Field("pixelsPerUnit", pixelsPerUnit);
    r.Field("flipX", flipX);
    r.Field("flipY", flipY);
    r.Field("billboard", billboard);
    ReflectRenderer(r);
    // The material just read may have cleared this flag.
    if (r.reading()) material_.transparent = true;
}

}  // namespace engine

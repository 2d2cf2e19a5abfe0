#pragma once
// A textured quad in the world (muzzle flashes, decals, wheel parts): the
// sprite's bitmap tinted by `color`, in the transform's XY plane facing -Z,
// or turned towards the camera when `billboard` is set. Always alpha-blended,
// so sortingLayerID and sortingOrder decide what draws over what.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/Texture2D.h"
#include "platform/render/Renderer.h"

namespace engine {

class SpriteRenderer final : public Renderer {
    PM_COMPONENT(SpriteRenderer)
public:
    SpriteRenderer();

    std::shared_ptr<const Texture2D> sprite;  // null draws a plain quad in `color`
    std::string spritePath;                   // resource path the sprite came from, if any
    Color color = Color::White();
    float pixelsPerUnit = 100.f;  // bitmap pixels per world unit
    bool flipX = false;
    bool flipY = false;
    bool billboard = false;

    // World size of the quad before the transform's scale (1 x 1 without a sprite).
    Vector2 size() const;
    void SetSprite(std::shared_ptr<const Texture2D> s, std::string path = {});

    // Turns a sprite resource path into a bitmap; the UI toolkit owns sprite
    // recipes, so the program installs its loader here.
    using SpriteLoader = std::function<std::shared_ptr<const Texture2D>(std::string_view path)>;
    static void SetSpriteLoader(SpriteLoader loader) { Loader() = std::move(loader); }

    void Reflect(Reflector& r) override;

private:
    static SpriteLoader& Loader();
};

}  // namespace engine

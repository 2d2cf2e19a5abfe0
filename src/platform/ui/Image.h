#pragma once
// A sprite (or a plain colour) in its rectangle: whole, nine-sliced by the
// sprite's border, or partly filled (horizontal, vertical or radial).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Material.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {

class Image final : public Graphic {
    PM_COMPONENT(Image)
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.f;
    int fillOrigin = 0;
    bool fillClockwise = true;

    void setSprite(std::shared_ptr<const Sprite> s) { sprite_ = std::move(s); }
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    // Loads by resource path; an empty path clears the sprite.
    void SetSpritePath(const std::string& path);
    // The grey UI material (Material::grayscale) desaturates the image; none draws it plainly.
    void setMaterial(std::shared_ptr<const Material> m) {
        material_ = std::move(m);
        materialPath_.clear();
    }
    const std::shared_ptr<const Material>& material() const { return material_; }
    // Sets the rectangle to the sprite's size in pixels.
    void SetNativeSize();

    void Populate(UiDrawList& list, const UiDrawState& state) override;
    void Reflect(Reflector& r) override;

    // The filled part of a radial fill: a fan around the centre of `r`; out[0] is
    // the centre, then the outline points in sweep order. Empty for no fill.
    static void RadialFillPolygon(const Rect& r, float amount, int origin, bool clockwise,
                                  std::vector<Vector2>& out);

private:
    void LoadMaterial(const std::string& path);
    UiUvRect UvAt(const Rect& r, const Vector2& p) const;
    void AddSliced(UiDrawList& list, const UiDrawState& state, const Rect& r, Color c) const;
    void AddFilled(UiDrawList& list, const UiDrawState& state, const Rect& r, Color c);

    std::shared_ptr<const Sprite> sprite_;
    std::shared_ptr<const Material> material_;
    std::string materialPath_;
    std::vector<Vector2> fan_;
    std::vector<UiVertex> vertices_;
};

}  // namespace engine

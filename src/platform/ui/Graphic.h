#pragma once
// Base of everything a canvas draws: a colour, whether the pointer can hit it,
// and the geometry it adds to the UI draw list. UI world space is screen
// pixels, so a graphic's world points are its screen points.
#include <glm/mat4x4.hpp>

#include "platform/animation/AnimatedFloatTarget.h"
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"
#include "platform/gfx/UiDrawList.h"
#include "platform/ui/Rect.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component, public AnimatedFloatTarget {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Multiplies the colour without changing it; buttons show their press state through it.
    Color tint = Color::White();

    // Alpha of the CanvasGroups above, set by the UI system each layout.
    float groupAlpha = 1.f;

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    Color FinalColor() const;

    // Adds this graphic's geometry; `state` carries the canvas order and clip.
    virtual void Populate(UiDrawList& list, const UiDrawState& state) = 0;
    // Whether a screen point hits this graphic (inside its rectangle).
    virtual bool HitTest(const Vector2& screenPoint) const;

    // Clips fade a graphic through "colorAlpha" (the alpha of its colour).
    bool SetAnimatedFloat(std::string_view property, float value) override;
    void Reflect(Reflector& r) override;

protected:
    void Awake() override;
    // Takes the object's current local-to-screen mapping; call at the start of Populate.
    void PrepareTransform();
    // A local point of the rectangle in screen pixels, by the prepared mapping.
    Vector2 ToScreen(const Vector2& local) const;
    // Adds a quad covering the local rectangle `r`.
    void AddLocalQuad(UiDrawList& list, const UiDrawState& state, const Rect& r, Color c,
                      const UiUvRect& uv = {}) const;

private:
    glm::mat4 toScreen_{1.f};
};

}  // namespace engine

#pragma once
// The tutorial spotlight: the overlay darkens the screen except for a circle that
// starts wide enough to uncover the whole screen and shrinks onto the target
// control. The circle is "_Center" (canvas coordinates) and "_Silder" (radius). It
// is drawn as a dark square with a round hole (`hole`, its hole `holeRatio` times
// smaller than the square) and four dark bands that cover the rest of the screen.
#include <array>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/gfx/Material.h"
#include "platform/ui/RectTransform.h"

class Guide : public engine::Component {
    PM_COMPONENT(Guide)
public:
    static constexpr float kSmoothTime = 0.3f;

    // The overlay's marker of where the control is (placed over it by the guide panel).
    engine::Ref<engine::RectTransform> target;
    engine::Ref<engine::RectTransform> hole;
    // The lesson's caption: kept clear of the circle, above it or below it.
    engine::Ref<engine::RectTransform> hint;
    std::vector<engine::Ref<engine::RectTransform>> shades;  // left, right, bottom, top
    float holeRatio = 5.12f;  // the hole sprite's half width over its hole's radius
    std::array<engine::Vector3, 4> corners{};
    float diameter = 0.f;  // the spotlight's final radius
    float current = 0.f;   // its radius now
    float yVelocity = 0.f;
    engine::Vector2 center{0, 0};

    // The control the circle closes on; the marker follows it once the layout has placed it.
    engine::Ref<engine::RectTransform> control;

    // Measures the target against the canvas and opens the circle over the whole screen.
    void Measure();
    // True when a screen point lies inside the circle as it is drawn now.
    bool Contains(const engine::Vector2& screen) const;
    bool settled() const { return settled_; }

    // Critically damped approach of `from` to `to` (the velocity is carried between calls).
    static float SmoothDamp(float from, float to, float& velocity, float smoothTime, float dt);

    void Reflect(engine::Reflector& r) override;

protected:
    void LateUpdate() override;
    void Update() override;

private:
    engine::RectTransform* CanvasRect() const;
    void Apply();
    // Places the marker over the control; true when the control or the canvas moved since last time.
    bool FollowControl();
    bool settled_ = false;
    engine::Vector4 placed_{0, 0, 0, 0};
    engine::Vector2 canvasSize_{0, 0};
    std::shared_ptr<engine::Material> material_;
};

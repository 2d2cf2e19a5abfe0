#pragma once
// Whether a player sees a UI object: the one rule the automation driver and the
// autoplay bot share, so neither can press a control a person could not see.
// An object is drawn when it is active in the hierarchy; its effective alpha (the
// product of the canvas groups above it times its own colour's alpha; a control whose
// own image is a clear hit area counts its most opaque graphic inside, and a clear
// touch area that is no button, such as a fire area, counts only the groups) is above `kMinAlpha`; at least
// half of its rectangle lies on the screen and inside the masks above it; and at the centre of that part no
// other drawn touch target is drawn over it. It reads the last layout of the running UiSystem; lay out first
// when the interface may have changed since the last frame.
#include <string>

#include "platform/core/MathTypes.h"
#include "platform/ui/Rect.h"

namespace engine {

class GameObject;
class Graphic;

class DrawnCheck {
public:
    static constexpr float kMinAlpha = 0.05f;
    static constexpr float kMinShareOnScreen = 0.5f;

    static DrawnCheck Of(GameObject* go);
    // The effective alpha of the canvas groups from `go` up (1 with none).
    static float GroupAlpha(const GameObject* go);
    // The part of `go`'s rectangle that can show: on the screen, inside every mask above it.
    static Rect ShownPart(GameObject* go);
    // The topmost drawn touch target at a screen point that is drawn over `go`, or none.
    static Graphic* CoverAt(const GameObject* go, const Vector2& screenPoint);

    bool drawn = false;
    // Why it is not drawn ("not active", "faded out (alpha 0.00)", ...); empty when drawn.
    std::string reason;
    float alpha = 0;
    // The share of its rectangle that can show, and where a finger presses it (that part's centre).
    float shareOnScreen = 0;
    Vector2 centre{0, 0};
};

}  // namespace engine

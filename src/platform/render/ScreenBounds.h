#pragma once
// Where an object's drawn shape lies on the screen: the bounds of every vertex of every enabled
// mesh and sprite renderer under it, projected through a camera. Used to measure what a player
// sees (how tall an enemy stands at a spawn row), not per frame.
#include <optional>

#include "platform/ui/Rect.h"

namespace engine {

class Camera;
class GameObject;

class ScreenBounds {
public:
    // Screen pixels with the origin at the bottom-left corner (as Camera::WorldToScreenPoint);
    // none when nothing under `root` is drawn in front of the camera.
    static std::optional<Rect> Of(const GameObject& root, const Camera& camera);
    // The view depth of the centre of those renderers' vertices (none as above).
    static std::optional<float> CentreDepth(const GameObject& root, const Camera& camera);
};

}  // namespace engine

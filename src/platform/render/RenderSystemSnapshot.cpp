// RenderSystem::Snapshot: a model drawn alone into a corner of the frame target.
#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/input/Screen.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace engine {

namespace {
bool ShownWithin(const GameObject& part, const GameObject& root) {
    for (const Transform* t = part.transform(); t != nullptr; t = t->parent()) {
        if (!t->gameObject()->activeSelf()) return false;
        if (t->gameObject() == &root) return true;
    }
    return true;
}
}  // namespace

bool RenderSystem::Snapshot(const GameObject& root, const CameraState& camera, int size,
                            std::vector<std::uint8_t>& rgba) {
    if (!backend_->draws() || size <= 0) return false;
    const int width = Screen::width(), height = Screen::height();
    if (size > width || size > height) return false;
    // Same target size as the frames, so the target is not reallocated.
    backend_->BeginFrame(width, height);
    CameraState state = camera;
    state.viewportX = state.viewportY = 0;
    state.viewportWidth = state.viewportHeight = size;
    backend_->BeginCamera(state);
    // The model may sit under an inactive stage (so that none of its behaviours wake):
    // what counts is whether each part is shown within the model itself.
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren<MeshRenderer>(renderers, true);
    for (const MeshRenderer* r : renderers)
        if (r->enabled() && ShownWithin(*r->gameObject(), root)) DrawMeshRenderer(*r);
    backend_->Finish();
    std::vector<std::uint8_t> frame;
    int w = 0, h = 0;
    if (!backend_->ReadPixels(frame, w, h) || w < size || h < size) return false;
    // ReadPixels starts at the top row; the square sits at the bottom left.
    const std::size_t row = static_cast<std::size_t>(w) * 4, out = static_cast<std::size_t>(size) * 4;
    rgba.resize(out * static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        const std::size_t src = static_cast<std::size_t>(h - size + y) * row;
        std::copy_n(&frame[src], out, &rgba[static_cast<std::size_t>(y) * out]);
    }
    return true;
}

}  // namespace engine

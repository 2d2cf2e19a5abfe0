#pragma once
// The UI's part of the frame: lays out every root canvas to the screen, routes
// the pointer at the start of the frame, and fills the UI draw list when the
// renderer asks for it. One UiSystem runs per engine.
#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/MathTypes.h"
#include "platform/gfx/UiDrawList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Rect.h"

namespace engine {

class Canvas;
class Graphic;

class UiSystem final : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    static UiSystem* current();

    // Lays out every enabled root canvas to the screen and lists its graphics in draw order.
    void Layout();
    // Adds every listed graphic to `list`, in draw order.
    void Fill(UiDrawList& list);
    // The topmost raycast target at a screen point, as of the last layout.
    Graphic* Raycast(const Vector2& screenPos) const;

    // One graphic of the last layout, with what the layout worked out for it.
    struct Item {
        Graphic* graphic;
        int order;
        int sequence;
        bool clipped;
        Rect clip;
        Rect bounds;  // screen-space bounding box, for quick rejection
        bool visible;
        bool blocks;  // takes the pointer (no CanvasGroup above turns that off)
    };
    // Every graphic of the last layout, in draw order (first drawn first).
    const std::vector<Item>& items() const { return items_; }

    EventSystem& eventSystem() { return events_; }
    // Whether the pointer and the back key are fed from Input each frame (off for scripted tests that
    // inject).
    bool feedFromInput = true;
    Vector2 screenSize() const;

    void OnBeginFrame() override;

private:
    struct Inherited {
        int order;
        bool clipped;
        Rect clip;
        float alpha;
        bool blocks;
    };
    // `parentToWorld`: the parent's localToWorldMatrix, carried down instead of walked up for each rect.
    void Collect(Transform* t, Inherited in, const glm::mat4* parentToWorld);
    void LayoutForRender();

    EventSystem events_;
    std::vector<Item> items_;
    std::vector<Canvas*> roots_;
    std::int64_t renderLayoutFrame_ = -1;
};

}  // namespace engine

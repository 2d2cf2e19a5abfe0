#pragma once
// Scrolls the main texture of its object's renderer: the offset is game time
// times the speeds (absolute, not accumulated), so it stops while the game is paused.
#include "platform/core/Component.h"
#include "platform/render/Renderer.h"

class ScrollUV : public engine::Component {
    PM_COMPONENT(ScrollUV)
public:
    float scrollSpeed_X = 0.5f;  // texture widths per second
    float scrollSpeed_Y = 0.5f;
    engine::Ref<engine::Renderer> renderer;

    void Reflect(engine::Reflector& r) override;

protected:
    void Start() override;
    void Update() override;
};

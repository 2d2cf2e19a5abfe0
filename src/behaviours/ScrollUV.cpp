/*
 * Start caches the renderer, and Update sets the offset afresh from game time: at speed 0.5, t = 3
 * gives 1.5. Without a renderer Update does nothing.
 */
#include "behaviours/ScrollUV.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"

using namespace engine;

void ScrollUV::Start() {
    renderer = GetComponent<Renderer>();
}

void ScrollUV::Update() {
    Renderer* r = renderer.get();
    if (!r) return;
    const float t = Time::time();
    r->material().mainTextureOffset = {t * scrollSpeed_X, t * scrollSpeed_Y};
}

void ScrollUV::Reflect(Reflector& r) {
    r.Field("scrollSpeed_X", scrollSpeed_X);
    r.Field("scrollSpeed_Y", scrollSpeed_Y);
}

/*
 * Awake takes the reference resolution from the CanvasScaler and applies the match once; Update
 * then calls Apply only when the screen size differs from the one last recorded.
 */
#include "behaviours/UIScaler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/input/Screen.h"

using namespace engine;

void UIScaler::Awake() {
    scaler = GetComponent<CanvasScaler>();
    if (!scaler) {
        spdlog::error("UIScaler on {} has no CanvasScaler", gameObject()->name());
        return;
    }
    standard_width = scaler->referenceResolution.x;
    standard_height = scaler->referenceResolution.y;
    Apply();
}

void UIScaler::Update() {
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (!Mathf::Approximately(w, device_width) || !Mathf::Approximately(h, device_height)) Apply();
}

void UIScaler::Apply() {
    // Recorded before the early return, so a missing scaler does not make Update call Apply every
    // frame.
    device_width = static_cast<float>(Screen::width());
    device_height = static_cast<float>(Screen::height());
    CanvasScaler* s = scaler.get();
    if (!s || device_height <= 0 || standard_height <= 0) return;
    // With a 1920 by 1080 reference (1.78), a 2400 by 1080 screen (2.22) gives 1; a 1024 by 768
    // one (1.33) gives 0.
    const bool wider = device_width / device_height > standard_width / standard_height;
    s->matchWidthOrHeight = wider ? 1.f : 0.f;
}

void UIScaler::Reflect(Reflector& r) {
    r.Field("standard_width", standard_width);
    r.Field("standard_height", standard_height);
    r.Field("device_width", device_width);
    r.Field("device_height", device_height);
}

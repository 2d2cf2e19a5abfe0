/*
 * Switches a rim point's image and exposes its fields.
 */
#include "ui/flow/PointCollider.h"

#include "platform/core/Reflector.h"

void PointCollider::SetLit(bool on, const std::string& offSprite, const std::string& onSprite) {
    // The flag is stored even without an image, so a later skin change can redraw the point from
    // it.
    lit = on;
    if (engine::Image* img = pointSprite.get()) img->SetSpritePath(on ? onSprite : offSprite);
}

void PointCollider::Reflect(engine::Reflector& r) {
    r.Field("pointSprite", pointSprite);
    r.Field("angleOffset", angleOffset);
    r.Field("contactHalfAngle", contactHalfAngle);
    r.Field("touching", touching);
    r.Field("lit", lit);
}

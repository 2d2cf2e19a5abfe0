/*
 * Places the shadow after the frame's updates and fades it by the target's height. Start must
 * record the sprite's full alpha first, since LateUpdate overwrites that alpha.
 */
#include "platform/render/BlobShadow.h"

#include <algorithm>

#include "platform/core/Reflector.h"
#include "platform/core/Transform.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

void BlobShadow::Start() {
    sprite_ = gameObject()->GetComponent<SpriteRenderer>();
    if (sprite_) alpha_ = sprite_->color.a;
}

void BlobShadow::LateUpdate() {
    const Transform* target = follow ? follow->transform() : transform()->parent();
    if (!target) return;
    const Vector3 at = target->position();
    transform()->SetPositionAndRotation({at.x, groundHeight + lift, at.z}, Quat::Euler(90.f, 0.f, 0.f));
    if (!sprite_) return;
    const float above = at.y - groundHeight - restHeight;
    // With ground 0, rest 1 and fadeHeight 4, a target at height 3 is 2 above rest and gets half
    // strength. The minimum avoids dividing by zero.
    const float fade = 1.f - std::clamp(above / std::max(fadeHeight, 1e-3f), 0.f, 1.f);
    sprite_->color.a = alpha_ * fade;
}

void BlobShadow::Reflect(Reflector& r) {
    r.Field("follow", follow);
    r.Field("groundHeight", groundHeight);
    r.Field("restHeight", restHeight);
    r.Field("fadeHeight", fadeHeight);
    r.Field("lift", lift);
}

}  // namespace engine

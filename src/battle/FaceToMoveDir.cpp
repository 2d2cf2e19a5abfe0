/*
 * Compares the position with the last one seen and turns the object along the difference.
 */
#include "battle/FaceToMoveDir.h"

#include "platform/core/GameObject.h"

void FaceToMoveDir::Awake() {
    lastPosition = transform()->position();
}

void FaceToMoveDir::Update() {
    const engine::Vector3 now = transform()->position();
    // Without movement there is no direction, so the facing stays.
    if (now == lastPosition) return;
    transform()->setForward(engine::Vec3::Normalized(now - lastPosition));
    lastPosition = now;
}

#pragma once
// Turns its object to face the way it moved since the last frame.
#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

class FaceToMoveDir final : public engine::Component {
    PM_COMPONENT(FaceToMoveDir)
public:
    engine::Vector3 lastPosition{0, 0, 0};

protected:
    void Awake() override;
    void Update() override;
};

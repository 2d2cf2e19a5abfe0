/*
 * Turns a part a little each frame, while its slide is left to an endless tween created in Start,
 * so changing the slide fields later has no effect. In both motions the flags are tested in a
 * fixed order and the first one set wins.
 */
#include "battle/MovementScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "platform/tween/Tweens.h"

void MovementScript::Start() {
    rot = engine::Random::Range(rotVal.x, rotVal.y);
    engine::Transform* t = transform();
    const engine::Vector3 p = t->position();
    // The slide runs from the start position to the offset and back, a leg each moveTime.
    if (X)
        engine::Tweens::MoveX(t, p.x + moveXVal, moveTime)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    else if (Y)
        engine::Tweens::MoveY(t, p.y + moveYVal, moveTime)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
    else if (Z)
        engine::Tweens::MoveZ(t, p.z + moveZVal, moveTime)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Yoyo);
}

void MovementScript::Update() {
    // rot is a speed per second, so the turn doesn't depend on the frame rate: at 90 and a frame
    // of 0.02 seconds it is 1.8 degrees.
    const float angle = rot * engine::Time::deltaTime();
    engine::Transform* t = transform();
    engine::Vector3 axis;
    if (rotateZ)
        axis = t->forward();
    else if (rotateX)
        axis = t->right();
    else if (rotateY)
        axis = t->up();
    else
        return;
    // The step is multiplied from the left because the axis is given in world space.
    t->setRotation(engine::Quat::AngleAxis(angle, axis) * t->rotation());
}

void MovementScript::Reflect(engine::Reflector& r) {
    r.Field("rotateX", rotateX);
    r.Field("rotateY", rotateY);
    r.Field("rotateZ", rotateZ);
    r.Field("X", X);
    r.Field("Y", Y);
    r.Field("Z", Z);
    r.Field("rotVal", rotVal);
    r.Field("moveXVal", moveXVal);
    r.Field("moveYVal", moveYVal);
    r.Field("moveZVal", moveZVal);
    r.Field("moveTime", moveTime);
    r.Field("dontDestroy", dontDestroy);
}

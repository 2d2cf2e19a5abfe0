/*
 * Start stamps the caller's clock and Tick sets offsets around local position zero, so the panel's
 * resting place must be that origin.
 */
#include "ui/widgets/MenuShake.h"

#include "platform/core/Random.h"

void MenuShake::Start(float now) {
    isShaking = true;
    shakeEnterTime = now;
}

void MenuShake::Tick(engine::Transform& panel, float now) {
    if (!isShaking) return;
    if (now - shakeEnterTime >= ShakeDuration) {
        isShaking = false;
        panel.setLocalPosition({0, 0, 0});
        return;
    }
    panel.setLocalPosition(engine::Random::insideUnitSphere() * ShakeLevel);
}

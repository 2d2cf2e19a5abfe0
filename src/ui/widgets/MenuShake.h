#pragma once
// The short shake of a menu panel that answers a locked choice: for ShakeDuration
// the panel jumps to random points within ShakeLevel of its place, then returns.
#include "platform/core/Transform.h"

class MenuShake {
public:
    float ShakeDuration = 0.2f;
    float ShakeLevel = 10.f;
    bool isShaking = false;
    float shakeEnterTime = 0.f;

    void Start(float now);
    // Called every frame with the panel's transform.
    void Tick(engine::Transform& panel, float now);
};

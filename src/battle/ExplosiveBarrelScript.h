#pragma once
// An explosive barrel: once hit (its `explode` set by a weapon or a blast) it
// blows up after a short random delay, leaving a wreck. Barrels near each other
// set each other off one by one.
#include <string>

#include "platform/core/Component.h"

class ExplosiveBarrelScript final : public engine::Component {
    PM_COMPONENT(ExplosiveBarrelScript)
public:
    bool explode = false;
    bool routineStarted = false;
    float randomTime = 0.f;
    float minTime = 0.05f;
    float maxTime = 0.25f;
    std::string explosionPrefab;
    std::string destroyedBarrelPrefab;
    float explosionRadius = 12.5f;
    float explosionForce = 4000.f;

    // Sets off the barrel that `hit` belongs to (a collider of it or of one of its parts);
    // false when `hit` is no explosive barrel.
    static bool SetOff(engine::GameObject& hit);

    bool OnMessage(std::string_view name, const std::any& arg) override;
    void Reflect(engine::Reflector& r) override;

protected:
    void Update() override;

private:
    engine::Routine Explode(float delay);
};

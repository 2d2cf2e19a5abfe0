#pragma once
// A collectable pickup (coin, diamond, gate health). Shot, or left alone until
// its life ends, it flies to its counter on the screen and pays its reward once.
#include "battle/PropBase.h"
#include "data/DropInfo.h"
#include "platform/core/MathTypes.h"

class PropHandler final : public PropBase {
    PM_COMPONENT(PropHandler)
public:
    DropInfo dropInfo;
    float startTime = 0.f;
    bool isRewarding = false;
    float life = 3.f;

    void Init(const DropInfo& info);
    bool OnUpdate() override;
    void OnTakeDamage(const WeaponInfo& attacker) override;
    // Starts the flight to the counter; later calls do nothing.
    void Collect();
    // Pays the reward and removes the pickup.
    void Reward();

    void Reflect(engine::Reflector& r) override;

private:
    engine::Vector3 FlightTarget() const;
    void RewardHealth();
};

#pragma once
// The balloon that carries a flying enemy to the gate. It drops in from above,
// then a steering force that grows every frame pulls it towards the gate while
// the carrier hangs from it, left hand on the string. Shot down, it pops and its
// carrier dies where it hangs; when the carrier dies first, it flies away.
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

class Actor;
class AddsustainingForce;
class IKSolver;
struct WeaponInfo;

class BalloonHandler final : public engine::Component {
    PM_COMPONENT(BalloonHandler)
public:
    static constexpr const char* kFlyController = "Avatars/Animator/Zombies_fly_5.0";
    static constexpr const char* kPopEffect = "Effects/RawArts/common/effects_balloon_01";

    BalloonHandler();
    ~BalloonHandler() override;

    engine::Ref<Actor> bindActor;
    engine::Ref<AddsustainingForce> ForceHandler;
    std::unique_ptr<IKSolver> CarrierIKSolver;
    float speed = 10.f;
    float changeForceInterval = 0.2f;
    float lastChangeForceTime = 0.f;
    double currentHP = 0.0;
    engine::Vector3 initialForce{0, 0, 0};
    engine::Vector3 spawnPos{0, 0, 0};
    engine::Vector3 randomAngle{0, 0, 0};
    bool inited = false;
    bool isActorDied = false;
    bool isDied = false;

    // Takes the carrier (created at the balloon's place) and starts the drop-in.
    // Throws std::invalid_argument when the carrier has no ragdoll component.
    void Init(Actor* actor);
    void OnTakeDamage(const WeaponInfo& attacker);

    bool OnMessage(std::string_view name, const std::any& arg) override;
    void Reflect(engine::Reflector& r) override;

protected:
    void Update() override;
    void LateUpdate() override;

private:
    bool CarrierAlive() const;
    void Release();
    void Steer();
    void SetKinematic(bool kinematic);
};

#pragma once
// One bone of an enemy's ragdoll: it receives hits and forwards them to its actor.
#include "platform/core/Component.h"

class Actor;
struct WeaponInfo;
namespace engine {
class Rigidbody;
}

class BodyPart final : public engine::Component {
    PM_COMPONENT(BodyPart)
public:
    engine::Ref<Actor> actor;  // set with the model, else the actor above this bone
    engine::Ref<engine::Rigidbody> Body;

    // A weapon hit on this bone.
    void OnTakeDamage(const WeaponInfo& attacker);
    // Whether a hit here counts as a head hit (the bone's name starts with "Head").
    bool IsHead() const;

    bool OnMessage(std::string_view name, const std::any& arg) override;
    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
};

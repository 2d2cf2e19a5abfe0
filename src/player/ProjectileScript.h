#pragma once
// A rocket, launcher grenade or arrow: pushed off once when it starts, turns its
// nose along its flight and blows up at its first contact with the weapon's
// record. A rocket or grenade is removed at once; an arrow sticks where it hit
// until its despawn time.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Component.h"

struct WeaponInfo;

namespace engine {
class AudioClip;
class Rigidbody;
}  // namespace engine

class ProjectileScript : public engine::Component {
    PM_COMPONENT(ProjectileScript)
public:
    float force = 5000.f;
    float despawnTime = 30.f;
    float radius = 50.f;
    float power = 250.f;
    bool isArrow = false;
    std::string ExplosionSoundClip;  // sound resource path
    // Set by the weapon right after creating it.
    const ::WeaponInfo* WeaponInfo = nullptr;

    // Number of blasts set off (an arrow that keeps touching things may set off more).
    int explosions = 0;

    void Reflect(engine::Reflector& r) override;
    bool OnMessage(std::string_view name, const std::any& arg) override;

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void OnContact();
    // Fast projectiles would pass through thin bodies between two physics steps:
    // the path of the coming step is probed with a ray, and a hit counts as a contact.
    bool SweepAhead(engine::Rigidbody& body);
    std::uint32_t SweepMask() const;
    bool stuck_ = false;
    bool gone_ = false;
};

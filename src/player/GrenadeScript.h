#pragma once
// A thrown hand grenade: tossed forward and a little up with a spin, it blows
// up when its fuse runs out however often it bounces, or, as a smoke grenade,
// smokes for a while and goes away. Every bounce makes its impact sound.
#include <string>

#include "platform/core/Component.h"

struct WeaponInfo;

namespace engine {
class ParticleSystem;
}

class GrenadeScript : public engine::Component {
    PM_COMPONENT(GrenadeScript)
public:
    float grenadeTimer = 5.f;
    float radius = 25.f;
    float power = 350.f;
    float minimumForce = 350.f;
    float maximumForce = 850.f;
    float throwForce = 0.f;  // drawn when the grenade is created
    bool isSmokeGrenade = false;
    float startSmokeTime = 0.f;
    float stopSmokeTime = 0.f;
    float destroyTimer = 0.f;
    engine::Ref<engine::ParticleSystem> smokeParticles;
    std::string impactSound;  // sound resource paths
    std::string ExplosionSoundClip;
    const ::WeaponInfo* WeaponInfo = nullptr;  // set by the weapon right after creating it

    int bounces = 0;
    bool exploded = false;

    void Reflect(engine::Reflector& r) override;
    bool OnMessage(std::string_view name, const std::any& arg) override;

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine Fuse();
    engine::Routine Smoke();
};

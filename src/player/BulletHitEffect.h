#pragma once
// A bullet fired by an armed enemy: at its first contact it shows the hit
// effects of the shooter's weapon, damages what it hit, and, for an explosive
// bullet, knocks down and damages every enemy within the weapon's blast radius
// once each. Then it is removed.
#include <array>
#include <map>

#include "platform/core/Component.h"

class Actor;
struct WeaponInfo;

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

class BulletHitEffect : public engine::Component {
    PM_COMPONENT(BulletHitEffect)
public:
    static constexpr int kMaxColliders = 256;

    engine::Ref<Actor> actor;  // the shooter; set before the bullet can touch anything
    bool hit = false;

    // Actors caught by the last area pass, by unique id (shared by all bullets).
    static const std::map<int, engine::Ref<Actor>>& HitActors() { return hitActors_; }

    void Reflect(engine::Reflector& r) override;
    bool OnMessage(std::string_view name, const std::any& arg) override;

private:
    void OnFirstContact(const engine::Collision& contact);
    static void AreaPass(const WeaponInfo& weapon, const engine::Vector3& at);

    static inline std::array<engine::Collider*, kMaxColliders> colliders_{};
    static inline std::map<int, engine::Ref<Actor>> hitActors_;
};

#pragma once
// The defence gate: its health is the player's life in a battle. Enemies that
// reach its trigger volume die there and take one point (a boss takes all).
#include <map>

#include "platform/core/Component.h"

class Actor;
namespace engine {
class Animation;
class Collider;
}  // namespace engine

class DefenseGate final : public engine::Component {
    PM_COMPONENT(DefenseGate)
public:
    static inline DefenseGate* self = nullptr;

    int Health = 0;
    engine::Ref<engine::Animation> Animation;
    // Enemies that already reached the gate (each costs health once); those destroyed
    // since are dropped at the next arrival.
    std::map<int, engine::Ref<Actor>> enemies;

    // Full health at the start of a level and after a continue.
    void InitHealth();
    void AddHealth(int add);
    // An enemy's body part entered the gate's volume.
    void OnEnemyArrived(engine::Collider* other);

    bool OnMessage(std::string_view name, const std::any& arg) override;
    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void PlayTape(const char* clip);
    void LoseAll();
    // What every enemy reaching the gate sets off, once health has been taken.
    void GateHit();
};

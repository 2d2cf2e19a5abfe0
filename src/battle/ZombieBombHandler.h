#pragma once
// The bomb strapped to a bomb carrier's chest: it blows up when its carrier dies,
// however that happens.
#include "platform/core/Component.h"

class Actor;

class ZombieBombHandler final : public engine::Component {
    PM_COMPONENT(ZombieBombHandler)
public:
    static constexpr const char* kBlastRecord = "668";

    engine::Ref<Actor> bindActor;
    bool inited = false;
    bool isActorDied = false;

    void Init(Actor* actor);

    void Reflect(engine::Reflector& r) override;

protected:
    void Update() override;
};

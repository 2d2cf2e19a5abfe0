#pragma once
// Base of the props on the battlefield that the player shoots or collects. Every
// frame it removes the prop once the flow is back at the menu; subclasses add
// their own per-frame step in OnUpdate (calling this one first) and react to hits.
#include "platform/core/Component.h"

struct WeaponInfo;

class PropBase : public engine::Component {
public:
    // The per-frame step; returns false when the prop is going away.
    virtual bool OnUpdate();
    // A hit by a weapon or a blast.
    virtual void OnTakeDamage(const WeaponInfo& attacker) = 0;

    bool OnMessage(std::string_view name, const std::any& arg) override;

protected:
    void Update() override { OnUpdate(); }
    // The moment the player takes what the prop holds: heard the same for every pickup.
    static void SoundPickup();
};

#pragma once
// The by-name damage message. Weapons, blasts and the driver send "OnTakeDamage"
// to the object of a hit body with the attacking weapon record as the argument:
//   go->SendMessage(DamageMessage::Name, DamageMessage::Make(weapon));
// Receivers read it with DamageMessage::Read, which also accepts a record sent
// as a shared pointer or a plain pointer.
#include <any>
#include <string_view>

#include "data/WeaponInfo.h"

class DamageMessage {
public:
    static constexpr std::string_view Name = "OnTakeDamage";

    static std::any Make(const WeaponInfo& attacker) { return std::any(&attacker); }

    // The weapon record the message carries, or none when it carries something else.
    static const WeaponInfo* Read(const std::any& arg);
};

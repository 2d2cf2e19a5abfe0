/*
 * Unwraps a weapon record from a type-erased argument.
 */
#include "data/DamageMessage.h"

#include <memory>

// any_cast needs the exact type, so each form is tried separately; arg must outlive a record it
// owns.
const WeaponInfo* DamageMessage::Read(const std::any& arg) {
    if (const auto* p = std::any_cast<const WeaponInfo*>(&arg)) return *p;
    if (const auto* p = std::any_cast<WeaponInfo*>(&arg)) return *p;
    if (const auto* p = std::any_cast<std::shared_ptr<WeaponInfo>>(&arg)) return p->get();
    if (const auto* p = std::any_cast<std::shared_ptr<const WeaponInfo>>(&arg)) return p->get();
    return std::any_cast<WeaponInfo>(&arg);
}

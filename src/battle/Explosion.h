#pragma once
// The blast every explosion shares (barrels, bombs, the continue blast, rockets
// and grenades): pushes the bodies in range, hits the props, sets off barrels,
// then knocks every enemy caught into a faint and damages it once.
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

class Actor;
struct WeaponInfo;

class Explosion {
public:
    // A record with a hit effect uses its own radius instead of `radius`.
    static void DoExplosion(const engine::Vector3& position, float radius, float power,
                            const WeaponInfo& weaponInfo);
    // Sets off the blast of a blast record ("666", "667", "668") after raising its
    // attack by the level growth term, and sounds it; a missing record does nothing.
    // Returns whether the record exists.
    static bool DoRecordExplosion(const char* recordId, const engine::Vector3& position);

    // The actors caught by the last blast, each once (reused, so a blast allocates nothing).
    static std::vector<engine::Ref<Actor>>& receivers();
};

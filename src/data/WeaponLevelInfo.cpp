/*
 * Converts one weapon level entry to and from JSON, using a single field list for both directions.
 */
#include "data/WeaponLevelInfo.h"

#include "data/JsonFields.h"

namespace {

// The visitor decides the direction: Writer copies members into j, Reader fills them from it.
template <JsonFields::RecordOrConst<WeaponLevelInfo> Self, class Visit>
void VisitFields(Self& w, Visit&& v) {
    v("Level", w.Level);
    v("Reload", w.Reload);
    v("Ammo", w.Ammo);
    v("Attack", w.Attack);
    v("Coins", w.Coins);
    v("Diamond", w.Diamond);
}

}  // namespace

void to_json(nlohmann::json& j, const WeaponLevelInfo& w) {
    j = nlohmann::json::object();
    VisitFields(w, JsonFields::Writer{j});
}

void from_json(const nlohmann::json& j, WeaponLevelInfo& w) {
    // Runs first, so the reader is only built after the shape check.
    JsonFields::RequireObject(j, "WeaponLevelInfo");
    VisitFields(w, JsonFields::Reader{j});
}

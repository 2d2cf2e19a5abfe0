/*
 * Converts a SpawnInfo to and from JSON through one shared field list, so both directions use the
 * same keys.
 */
#include "data/SpawnInfo.h"

#include "data/JsonFields.h"

namespace {

// Self deduces as const SpawnInfo when writing and as SpawnInfo when reading, so one body serves
// both.
template <JsonFields::RecordOrConst<SpawnInfo> Self, class Visit>
void VisitFields(Self& s, Visit&& v) {
    v("Place", s.Place);
    v("Total", s.Total);
    v("Delay", s.Delay);
    v("Interval", s.Interval);
    v("Actor", s.Actor);
    v("IsAwaitDead", s.IsAwaitDead);
    v("MaxAwaitTime", s.MaxAwaitTime);
}

}  // namespace

void to_json(nlohmann::json& j, const SpawnInfo& s) {
    // Replaces whatever j held, so no stale keys survive.
    j = nlohmann::json::object();
    VisitFields(s, JsonFields::Writer{j});
}

void from_json(const nlohmann::json& j, SpawnInfo& s) {
    JsonFields::RequireObject(j, "SpawnInfo");
    VisitFields(s, JsonFields::Reader{j});
}

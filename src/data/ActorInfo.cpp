/*
 * Converts an actor record to and from a JSON object, using one field list for both directions.
 */
#include "data/ActorInfo.h"

#include "data/JsonFields.h"

namespace {

// Self deduces as const for writing and mutable for reading; a field not listed here never reaches
// JSON.
template <JsonFields::RecordOrConst<ActorInfo> Self, class Visit>
void VisitFields(Self& a, Visit&& v) {
    v("Prefab", a.Prefab);
    v("HP", a.HP);
    v("HeadHP", a.HeadHP);
    v("Level", a.Level);
    v("Attack", a.Attack);
    v("Speed", a.Speed);
    v("ForceScale", a.ForceScale);
    v("IsBoss", a.IsBoss);
}

}  // namespace

void to_json(nlohmann::json& j, const ActorInfo& a) {
    j = nlohmann::json::object();
    VisitFields(a, JsonFields::Writer{j});
}

void from_json(const nlohmann::json& j, ActorInfo& a) {
    JsonFields::RequireObject(j, "ActorInfo");
    VisitFields(a, JsonFields::Reader{j});
}

/*
 * Converts GameConfig to and from JSON through one shared field visitor, so writing and reading
 * cover the same fields in the same order, and a new table row joins both without further code.
 */
#include "data/GameConfig.h"

#include "data/JsonFields.h"

namespace {

template <JsonFields::RecordOrConst<GameConfig> Self, class Visit>
void VisitFields(Self& c, Visit&& v) {
    v("IsUpdateNow", c.IsUpdateNow);
    v("IsUpdateEvery", c.IsUpdateEvery);
#define PM_VISIT_FIELD(name, type, value, range) v(#name, c.name);
    PM_CONFIG_TUNABLES(PM_VISIT_FIELD)
#undef PM_VISIT_FIELD
}

}  // namespace

void to_json(nlohmann::json& j, const GameConfig& c) {
    j = nlohmann::json::object();
    VisitFields(c, JsonFields::Writer{j});
}

void from_json(const nlohmann::json& j, GameConfig& c) {
    JsonFields::RequireObject(j, "GameConfig");
    VisitFields(c, JsonFields::Reader{j});
}

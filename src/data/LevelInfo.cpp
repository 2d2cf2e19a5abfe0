/*
 * Reads and writes a level as a JSON object through one shared field list. A missing or null
 * SpawnInfos leaves the target's waves unchanged.
 */
#include "data/LevelInfo.h"

#include "data/JsonFields.h"

namespace {

template <JsonFields::RecordOrConst<LevelInfo> Self, class Visit>
void VisitFields(Self& l, Visit&& v) {
    v("SpawnInfos", l.SpawnInfos);
}

}  // namespace

void to_json(nlohmann::json& j, const LevelInfo& l) {
    j = nlohmann::json::object();
    VisitFields(l, JsonFields::Writer{j});
}

void from_json(const nlohmann::json& j, LevelInfo& l) {
    JsonFields::RequireObject(j, "LevelInfo");
    VisitFields(l, JsonFields::Reader{j});
}

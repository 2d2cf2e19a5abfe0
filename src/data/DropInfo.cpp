/*
 * Converts a pickup record to and from a JSON object through one shared field list.
 */
#include "data/DropInfo.h"

#include "data/JsonFields.h"

namespace {

template <JsonFields::RecordOrConst<DropInfo> Self, class Visit>
void VisitFields(Self& d, Visit&& v) {
    v("Type", d.Type);
    v("RewardCount", d.RewardCount);
    v("PrefabPath", d.PrefabPath);
    v("Life", d.Life);
    v("IsHeadKill", d.IsHeadKill);
}

}  // namespace

void to_json(nlohmann::json& j, const DropInfo& d) {
    // Starting from a fresh object discards whatever j held before.
    j = nlohmann::json::object();
    VisitFields(d, JsonFields::Writer{j});
}

void from_json(const nlohmann::json& j, DropInfo& d) {
    JsonFields::RequireObject(j, "DropInfo");
    VisitFields(d, JsonFields::Reader{j});
}

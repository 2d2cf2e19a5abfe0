#include "data/LevelInfo.h"

#include "data/JsonFields.h"

void to_json(nlohmann::json& j, const LevelInfo& l) {
    j = {{"SpawnInfos", l.SpawnInfos}};
}

void from_json(const nlohmann::json& j, LevelInfo& l) {
    JsonFields::RequireObject(j, "LevelInfo");
    JsonFields::Read(j, "SpawnInfos", l.SpawnInfos);
}

#include "data/DropInfo.h"

#include "data/JsonFields.h"

void to_json(nlohmann::json& j, const DropInfo& d) {
    j = {{"Type", d.Type},
         {"RewardCount", d.RewardCount},
         {"PrefabPath", d.PrefabPath},
         {"Life", d.Life},
         {"IsHeadKill", d.IsHeadKill}};
}

void from_json(const nlohmann::json& j, DropInfo& d) {
    JsonFields::RequireObject(j, "DropInfo");
    JsonFields::Read(j, "Type", d.Type);
    JsonFields::Read(j, "RewardCount", d.RewardCount);
    JsonFields::Read(j, "PrefabPath", d.PrefabPath);
    JsonFields::Read(j, "Life", d.Life);
    JsonFields::Read(j, "IsHeadKill", d.IsHeadKill);
}

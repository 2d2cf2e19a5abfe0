#include "data/SpawnInfo.h"

#include "data/JsonFields.h"

void to_json(nlohmann::json& j, const SpawnInfo& s) {
    j = {{"Place", s.Place},
         {"Total", s.Total},
         {"Delay", s.Delay},
         {"Interval", s.Interval},
         {"Actor", s.Actor},
         {"IsAwaitDead", s.IsAwaitDead},
         {"MaxAwaitTime", s.MaxAwaitTime}};
}

void from_json(const nlohmann::json& j, SpawnInfo& s) {
    JsonFields::RequireObject(j, "SpawnInfo");
    JsonFields::Read(j, "Place", s.Place);
    JsonFields::Read(j, "Total", s.Total);
    JsonFields::Read(j, "Delay", s.Delay);
    JsonFields::Read(j, "Interval", s.Interval);
    JsonFields::Read(j, "Actor", s.Actor);
    JsonFields::Read(j, "IsAwaitDead", s.IsAwaitDead);
    JsonFields::Read(j, "MaxAwaitTime", s.MaxAwaitTime);
}

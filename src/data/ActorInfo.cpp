#include "data/ActorInfo.h"

#include "data/JsonFields.h"

void to_json(nlohmann::json& j, const ActorInfo& a) {
    j = {{"Prefab", a.Prefab}, {"HP", a.HP},       {"HeadHP", a.HeadHP},         {"Level", a.Level},
         {"Attack", a.Attack}, {"Speed", a.Speed}, {"ForceScale", a.ForceScale}, {"IsBoss", a.IsBoss}};
}

void from_json(const nlohmann::json& j, ActorInfo& a) {
    JsonFields::RequireObject(j, "ActorInfo");
    JsonFields::Read(j, "Prefab", a.Prefab);
    JsonFields::Read(j, "HP", a.HP);
    JsonFields::Read(j, "HeadHP", a.HeadHP);
    JsonFields::Read(j, "Level", a.Level);
    JsonFields::Read(j, "Attack", a.Attack);
    JsonFields::Read(j, "Speed", a.Speed);
    JsonFields::Read(j, "ForceScale", a.ForceScale);
    JsonFields::Read(j, "IsBoss", a.IsBoss);
}

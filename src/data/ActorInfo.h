#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

// An enemy type, keyed by its actor id in GameDataManager::ActorInfos.
struct ActorInfo {
    std::string Prefab;  // "Avatars/" + Prefab, small variant with "_s"
    double HP = 0.0;
    double HeadHP = 5.0;
    int Level = 0;
    double Attack = 0.0;
    float Speed = 0.f;
    float ForceScale = 1.f;
    bool IsBoss = false;
};

void to_json(nlohmann::json& j, const ActorInfo& a);
void from_json(const nlohmann::json& j, ActorInfo& a);

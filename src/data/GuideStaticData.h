#pragma once
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/GuideEvent.h"
#include "data/GuideObject.h"

// One step of the tutorial table. The saved game keeps a full copy of each step
// (enumerations as ints, CloseIds as an array or null), and that copy, not the
// built-in table, is what the tutorial uses after a reload.
struct GuideStaticData {
    int Id = 0;
    int PreId = 0;  // the step to complete first; 0 = none
    GuideEvent TriggerEvent = GuideEvent::AtOnce;
    GuideEvent CompleteEvent = GuideEvent::AtOnce;
    std::string GuidePrefabPath;
    ::GuideObject GuideObject = ::GuideObject::None;
    std::optional<std::vector<int>> CloseIds;  // steps finished when this one completes

    bool operator==(const GuideStaticData&) const = default;
};

void to_json(nlohmann::json& j, const GuideStaticData& step);
// Members are required except CloseIds (missing or null: none); a wrong type throws.
void from_json(const nlohmann::json& j, GuideStaticData& step);

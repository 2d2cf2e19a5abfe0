#pragma once
#include <nlohmann/json.hpp>

#include "data/GuideState.h"
#include "data/GuideStaticData.h"

// The progress of one tutorial step, as the saved game keeps it.
struct GuideInfo {
    int Id = 0;
    ::GuideState GuideState = ::GuideState::Deactive;
    GuideStaticData StaticData;

    bool operator==(const GuideInfo&) const = default;
};

void to_json(nlohmann::json& j, const GuideInfo& info);
// Every member is required; a wrong type or a state outside the enumeration throws.
void from_json(const nlohmann::json& j, GuideInfo& info);

/*
 * Converts a tutorial step to and from JSON, with its events and spotlight object as ints. An
 * unset CloseIds is written as null and an empty list as an empty array, so the two stay distinct
 * after a reload.
 */
#include "data/GuideStaticData.h"

void to_json(nlohmann::json& j, const GuideStaticData& step) {
    j = nlohmann::json{
        {"Id", step.Id},
        {"PreId", step.PreId},
        {"TriggerEvent", static_cast<int>(step.TriggerEvent)},
        {"CompleteEvent", static_cast<int>(step.CompleteEvent)},
        {"GuidePrefabPath", step.GuidePrefabPath},
        {"GuideObject", static_cast<int>(step.GuideObject)},
        {"CloseIds", step.CloseIds ? nlohmann::json(*step.CloseIds) : nlohmann::json(nullptr)}};
}

void from_json(const nlohmann::json& j, GuideStaticData& step) {
    step.Id = j.at("Id").get<int>();
    step.PreId = j.at("PreId").get<int>();
    step.TriggerEvent = static_cast<GuideEvent>(j.at("TriggerEvent").get<int>());
    step.CompleteEvent = static_cast<GuideEvent>(j.at("CompleteEvent").get<int>());
    step.GuidePrefabPath = j.at("GuidePrefabPath").get<std::string>();
    step.GuideObject = static_cast<GuideObject>(j.at("GuideObject").get<int>());
    // Looked up with find because at would throw on a missing key. The reset clears ids left in a
    // reused step.
    const auto closeIds = j.find("CloseIds");
    if (closeIds == j.end() || closeIds->is_null())
        step.CloseIds.reset();
    else
        step.CloseIds = closeIds->get<std::vector<int>>();
}

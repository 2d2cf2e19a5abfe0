/*
 * Converts the progress of a tutorial step to and from JSON, leaving the step's own data to the
 * GuideStaticData conversions.
 */
#include "data/GuideInfo.h"

#include <stdexcept>

void to_json(nlohmann::json& j, const GuideInfo& info) {
    j = nlohmann::json{
        {"Id", info.Id}, {"GuideState", static_cast<int>(info.GuideState)}, {"StaticData", info.StaticData}};
}

void from_json(const nlohmann::json& j, GuideInfo& info) {
    info.Id = j.at("Id").get<int>();
    const int state = j.at("GuideState").get<int>();
    // Two bounds suffice because the states run from 0 to 4 without gaps; 5 or -1 throws.
    if (state < static_cast<int>(GuideState::Deactive) ||
        state > static_cast<int>(GuideState::WaitFinished)) {
        throw std::out_of_range("GuideState " + std::to_string(state) + " is not a tutorial state");
    }
    info.GuideState = static_cast<GuideState>(state);
    info.StaticData = j.at("StaticData").get<GuideStaticData>();
}

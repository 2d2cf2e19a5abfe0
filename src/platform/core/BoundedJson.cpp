/*
 * Both parse functions share one callback that throws as soon as nesting passes the limit, so
 * parsing stops before a deeper value is built.
 */
#include "platform/core/BoundedJson.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {

struct TooDeep : std::runtime_error {
    TooDeep()
        : std::runtime_error("JSON nested deeper than " + std::to_string(BoundedJson::kMaxDepth) +
                             " levels") {}
};

// Called by the parser at every event with the number of enclosing arrays and objects.
bool LimitDepth(int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
    const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                       event == nlohmann::json::parse_event_t::array_start;
    // The outermost array or object arrives with depth 0, so depths 0 to 63 pass and the 65th
    // level throws.
    if (opens && depth >= BoundedJson::kMaxDepth) throw TooDeep();
    return true;
}

}  // namespace

nlohmann::json BoundedJson::Parse(std::string_view text) {
    return nlohmann::json::parse(text.begin(), text.end(), LimitDepth);
}

nlohmann::json BoundedJson::TryParse(std::string_view text) {
    try {
        // The false silences only the parser's own errors; TooDeep comes from the callback and
        // still has to be caught.
        return nlohmann::json::parse(text.begin(), text.end(), LimitDepth, false);
    } catch (const TooDeep&) {
        return nlohmann::json(nlohmann::json::value_t::discarded);
    }
}

}  // namespace engine

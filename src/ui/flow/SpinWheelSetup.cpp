/*
 * Turns the wheel's JSON into a setup with a default for each absent key, and keeps one shared
 * copy for the whole program.
 */
#include "ui/flow/SpinWheelSetup.h"

#include <spdlog/spdlog.h>

#include "platform/resources/Resources.h"

// A key holding the wrong type makes value() throw; Instance catches that, any other caller has
// to.
SpinWheelSetup SpinWheelSetup::Parse(const nlohmann::json& j) {
    SpinWheelSetup s;
    s.rewarItem = j.value("rewarItem", std::vector<RewardItem>{});
    s.theme = j.value("theme", 0);
    s.speed = j.value("speed", 1);
    s.spinDurationMin = j.value("spinDurationMin", 3);
    s.spinDurationMax = j.value("spinDurationMax", 5);
    s.spinTurnCost = j.value("spinTurnCost", 300);
    s.freeTurn = j.value("freeTurn", false);
    s.paidTurn = j.value("paidTurn", false);
    // The range excludes its maximum, so 5 and 5 would hold no duration; this makes it 5 to 6.
    if (s.spinDurationMax <= s.spinDurationMin) s.spinDurationMax = s.spinDurationMin + 1;
    return s;
}

const SpinWheelSetup& SpinWheelSetup::Instance() {
    // Built on the first call only, so a fallback to defaults also lasts until the program ends.
    static const SpinWheelSetup setup = [] {
        auto text = engine::Resources::LoadText("FortuneWheelSetup");
        if (!text) return SpinWheelSetup{};
        try {
            return Parse(nlohmann::json::parse(*text));
        } catch (const std::exception& e) {
            spdlog::error("FortuneWheelSetup: {}", e.what());
            return SpinWheelSetup{};
        }
    }();
    return setup;
}

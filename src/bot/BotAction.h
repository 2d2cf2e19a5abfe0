#pragma once
// One thing the bot's finger does next: nothing, a tap on a named control, or a
// drag across the screen (scrolling a row).
#include <string>

#include "platform/core/MathTypes.h"

struct BotAction {
    enum class Kind { Wait, Tap, Drag };
    Kind kind = Kind::Wait;
    std::string target;  // Tap: a control's name or path from the interface root
    engine::Vector2 from{}, to{};
    // The tap closes a panel: the next action waits for it to go.
    bool leaving = false;

    static BotAction Wait() { return {}; }
    static BotAction TapOn(std::string name, bool leaving = false) {
        BotAction a;
        a.kind = Kind::Tap;
        a.target = std::move(name);
        a.leaving = leaving;
        return a;
    }
    static BotAction DragFrom(engine::Vector2 from, engine::Vector2 to) {
        BotAction a;
        a.kind = Kind::Drag;
        a.from = from;
        a.to = to;
        return a;
    }
};

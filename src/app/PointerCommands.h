#pragma once
// Pointer and key commands of the automation driver, injected as a finger or a keyboard would:
//   tap TARGET            press and release on a UI object (unique name or path) or a point "x,y"
//   press TARGET          press and hold
// A tap or press on a UI object needs it drawn (DrawnCheck) and lands at the centre of its shown
// part; otherwise the script fails naming the object and why a player could not press it.
//   release [TARGET]      let go (where the pointer is, or at TARGET)
//   drag FROM TO FRAMES   press at FROM, move to TO over FRAMES frames, release
//   key NAME              press and release a key (Escape: the phone's back gesture)
// Points are screen pixels with the origin at the bottom-left.
#include <string>
#include "platform/core/MathTypes.h"

namespace engine {
class ScriptRunner;
}

class PointerCommands {
public:
    static void Register(engine::ScriptRunner& runner);
    // The screen point of a target: "x,y", or the centre of a UI object's rectangle.
    static engine::Vector2 Resolve(const std::string& target);
    // Where a finger presses a target: "x,y", or the centre of a drawn UI object's shown part;
    // fails the script (naming `command`) when the object is not drawn or another takes the press.
    static engine::Vector2 PressPoint(const std::string& command, const std::string& target);
};

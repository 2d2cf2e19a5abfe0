#pragma once
// Pointer commands of the automation driver, injected as a finger would:
//   tap TARGET            press and release on a UI object (unique name or path) or a point "x,y"
//   press TARGET          press and hold
//   release [TARGET]      let go (where the pointer is, or at TARGET)
//   drag FROM TO FRAMES   press at FROM, move to TO over FRAMES frames, release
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
};

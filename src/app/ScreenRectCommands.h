#pragma once
// Driver commands that say where an object is on the screen, in window pixels (origin at the
// top-left corner, as in a screenshot):
//   screen-rect PATH [FIELD OP VALUE]  prints "x y w h": an interface object's rectangle, or the
//                                      projected bounds of every renderer under a 3D object through
//                                      the main camera; with FIELD (x, y, w or h), OP and VALUE it
//                                      also fails the run when the comparison does not hold
//   fog-at PATH [OP VALUE]             prints how much of the fog colour covers the object at its
//                                      renderers' centre (0 none, 1 all); with OP VALUE a check
namespace engine {
class ScriptRunner;
}

class ScreenRectCommands {
public:
    static void Register(engine::ScriptRunner& runner);
};

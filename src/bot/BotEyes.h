#pragma once
// What the autoplay bot may know: what a player sees on the screen. Buttons and
// panels that are shown, enemies and pickups where they appear on screen, the
// crosshair. Positions are screen pixels, origin at the bottom-left corner.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/ui/Rect.h"

struct BotTarget {
    int id = 0;                // stable while the same enemy stays on screen
    engine::Vector2 screen;    // where to aim: the body's centre
    float distanceToGate = 0;  // smaller is more urgent
    bool isPickup = false;
    engine::Vector2 head;  // the head, when `hasHead`
    bool hasHead = false;
    bool isBoss = false;
    engine::Vector3 world;  // where it stands in the scene (pickups)
};

class BotEyes {
public:
    // Where to press a clickable control with this name, if one is drawn (engine::DrawnCheck:
    // active, not faded out, at least half on screen, not covered at its centre).
    static std::optional<engine::Vector2> Control(std::string_view name);
    // The centre of a shown object, drawn or not (an item of a scrolled row beyond its view).
    static std::optional<engine::Vector2> Place(std::string_view name);
    // The text drawn on a shown control (its own Text or its first child's); empty if none.
    static std::string Label(std::string_view name);
    // The label as a person reads it: rich-text colour and size tags left out.
    static std::string PlainLabel(std::string_view name);
    // The number a label shows ("1,200", "0.95", "LV.3" -> 3); 0 when it shows none.
    static double Number(std::string_view name);
    // The label is drawn in this colour (a rich-text colour such as "#3AD6E6").
    static bool LabelColoured(std::string_view name, std::string_view colour);
    // The names of the shown children of a shown object, in order.
    static std::vector<std::string> ShownChildren(std::string_view name);
    // The names of the shown objects two levels under the interface root, for the log.
    static std::string ShownPanels();
    // An object of this name is shown: active and not faded out by the canvas groups above it.
    static bool Shown(std::string_view name);
    // Living enemies in front of the camera and on screen.
    static void Targets(std::vector<BotTarget>& out);
    // Pickups and power-up crates on screen, waiting to be shot (appended to `out`).
    static void Pickups(std::vector<BotTarget>& out);
    // Where a point of the scene is drawn now, if it is on screen.
    static std::optional<engine::Vector2> ScreenPoint(const engine::Vector3& world);
    // The living enemies for the log: name, state, position, whether on screen.
    static std::string DescribeField();
    // Where the crosshair is drawn; the screen centre when none is shown.
    static engine::Vector2 Crosshair();
    // How much of a shown bar is filled (its image's fill, 0 to 1); 0 when it is not shown.
    static float Fill(std::string_view name);
    // The screen rectangle of a shown object, if there is one.
    static std::optional<engine::Rect> Area(std::string_view name);
};

#pragma once
// Driver commands that check a screen the way a player sees it:
//   expect-visible TARGET ["TEXT"]   the UI object is drawn (DrawnCheck: active, not faded
//                                    out, at least half on screen, not covered at its
//                                    centre), and with TEXT a drawn text inside it shows it
namespace engine {
class ScriptRunner;
}

class UiCheckCommands {
public:
    static void Register(engine::ScriptRunner& runner);
};

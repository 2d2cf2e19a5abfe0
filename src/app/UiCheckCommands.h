#pragma once
// Driver commands that check a screen the way a player sees it:
//   expect-visible TARGET ["TEXT"]   the UI object is active, its rectangle lies on the
//                                    screen, the topmost touch target at its centre is the
//                                    object or one of its children (nothing covers it), and
//                                    with TEXT a drawn text inside it shows that text
namespace engine {
class ScriptRunner;
}

class UiCheckCommands {
public:
    static void Register(engine::ScriptRunner& runner);
};

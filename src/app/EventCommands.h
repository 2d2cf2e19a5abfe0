#pragma once
// Driver commands over the game's event bus:
//   event NAME [ARG...]              raise an event; ARGs are literals converted to the
//                                    handlers' types (a weapon id, true, 3, {"record": 1})
//   mark                             start counting every raised event from here
//   expect-raised NAME N             NAME was raised exactly N times since the mark
//   expect-raised NAME OP N          ... or compared with OP (>=, <=, >, <, ==, !=)
namespace engine {
class ScriptRunner;
}

class EventCommands {
public:
    static void Register(engine::ScriptRunner& runner);
};

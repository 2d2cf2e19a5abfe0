#pragma once
// Driver commands over the engine's own services, added to every ScriptRunner:
//   call PATH.Method [ARG...]   run a method a root or component registers; ARGs are
//                               JSON literals (3, "id", true, {"Id":3}); a result is printed
//   expect-absent NAME          no active object has this name or path
//   timescale X                 set the game's time scale (0 pauses game time)
//   setting KEY VALUE           set a setting ("ads.fillRate 0.5", "EnableShake false")
//   clock +SECONDS | -SECONDS   move the wall clock
//   clock set EPOCH | clock real  hold the wall clock at a Unix time / follow the system clock
//   focus false|true            the window loses / regains focus
//   background true|false       the app goes to the background (minimised) / comes back
namespace engine {

class ScriptRunner;

class EngineCommands {
public:
    static void Register(ScriptRunner& runner);
};

}  // namespace engine

#pragma once
// The game's engine with its services and every component registered, for the
// benchmark programs that run the real interface or battle.
#include <spdlog/spdlog.h>

#include "app/EngineServices.h"
#include "app/GameModule.h"
#include "platform/core/Engine.h"

struct GameBench {
    engine::Engine engine{engine::EngineOptions{.fixedFrameTime = 1.f / 60.f, .seed = 1}};
    EngineServices services;

    // Headless draws nothing; a window renders (offscreen with SDL_VIDEODRIVER=offscreen).
    explicit GameBench(bool headless = true) : services(engine, Options(headless)) {}

    static GameOptions Options(bool headless) {
        GameOptions o;
        o.headless = headless;
        o.seed = 1;
        return o;
    }
    // Once per program, before the first engine.
    static void Register() {
        static bool done = false;
        if (done) return;
        done = true;
        spdlog::set_level(spdlog::level::err);
        EngineServices::RegisterComponents();
        RegisterGameComponents();
    }
};

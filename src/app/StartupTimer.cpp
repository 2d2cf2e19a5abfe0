/*
 * Times the start of the program up to the first frame that ends with the main menu usable. The
 * start mark is one static shared by all callers, while the timer registers itself as an engine
 * system and tests the menu after each frame until it succeeds once.
 */
#include "app/StartupTimer.h"

#include <spdlog/spdlog.h>

#include "common/GameState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "ui/flow/GameMenu.h"

namespace {
std::optional<StartupTimer::Clock::time_point>& StartMark() {
    static std::optional<StartupTimer::Clock::time_point> mark;
    return mark;
}

bool Shown(engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}
}  // namespace

void StartupTimer::MarkProcessStart() {
    if (!StartMark()) StartMark() = Clock::now();
}

StartupTimer::Clock::time_point StartupTimer::ProcessStart() {
    // Marks now if nobody has yet, so the dereference below always finds a value.
    MarkProcessStart();
    return *StartMark();
}

bool StartupTimer::MainMenuReady() {
    GameMenu* menu = GameMenu::Live();
    return menu != nullptr && menu->state == GameState::Ready &&
           Shown(engine::GameObject::Find("MenuPanel")) && Shown(menu->BtnPlay.get());
}

StartupTimer::StartupTimer(engine::Engine& engine) : engine_(engine) {
    engine_.AddSystem(this);
}

StartupTimer::~StartupTimer() {
    engine_.RemoveSystem(this);
}

void StartupTimer::OnEndFrame() {
    // A stored figure ends the work for good, so the log line appears once.
    if (readyAfterMs_) return;
    ++frames_;
    if (!MainMenuReady()) return;
    readyAfterMs_ = std::chrono::duration<double, std::milli>(Clock::now() - ProcessStart()).count();
    spdlog::info("start-up: the main menu was ready {:.1f} ms after the process started ({} frames)",
                 *readyAfterMs_, frames_);
}

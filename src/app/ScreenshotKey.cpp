/*
 * Checks the key as a frame ends and names the picture by frame number, so presses in different
 * frames of a run do not overwrite each other.
 */
#include "app/ScreenshotKey.h"

#include <string>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"

using namespace engine;

void ScreenshotKey::OnEndFrame() {
    if (!Input::GetKeyDown(KeyCode::F12)) return;
    if (RenderSystem* render = RenderSystem::current())
        render->Screenshot("pellmark-" + std::to_string(Time::frameCount()) + ".png");
}

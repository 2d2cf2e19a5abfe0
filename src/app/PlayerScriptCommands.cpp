#include "app/PlayerScriptCommands.h"

#include <cctype>
#include <cmath>
#include <string>

#include "battle/Actor.h"
#include "battle/GameWorld.h"
#include "common/GameHelper.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenBounds.h"
#include "player/ArmControllerScript.h"
#include "player/PlayerController.h"
#include "player/SettingUtils.h"

using namespace engine;

namespace {

[[noreturn]] void Fail(const std::string& msg) {
    ScriptRunner::Fail(msg);
}

PlayerController& Player() {
    if (GameWorld::Instance)
        if (auto* p = dynamic_cast<PlayerController*>(GameWorld::Instance->PlayerCtrl())) return *p;
    if (PlayerController* p = PlayerController::Current()) return *p;
    Fail("aim-at: there is no player controller");
}

Transform* NearestEnemy(const Vector3& from) {
    Transform* best = nullptr;
    float bestDistance = 0;
    if (!GameWorld::Instance) return nullptr;
    for (const auto& [id, ref] : GameWorld::Instance->currentEnemies) {
        Actor* a = ref.get();
        if (!a || !a->IsAliving()) continue;
        const float d = Vec3::Distance(a->transform()->position(), from);
        if (!best || d < bestDistance) {
            best = a->transform();
            bestDistance = d;
        }
    }
    return best;
}

Transform* ResolveTarget(const std::string& name, const std::string& node, const Vector3& from) {
    Transform* t = nullptr;
    if (name == "nearest-enemy") {
        t = NearestEnemy(from);
        if (!t) Fail("aim-at: no living enemy on the field");
    } else if (GameObject* go = GameObject::Find(name)) {
        t = go->transform();
    } else {
        Fail("aim-at: no object '" + name + "'");
    }
    if (node.empty()) return t;
    Transform* n = GameHelper::GetTransformByName(t, node);
    if (!n) Fail("aim-at: '" + name + "' has no node '" + node + "'");
    return n;
}

// Where on screen to put the crosshair for `target`: the middle of what is drawn of a node (a
// head's joint sits at its base, where a line grazes the head's edge), else the object's point.
Vector3 AimScreenTarget(const Camera& cam, const Transform& target, bool node) {
    Vector3 want = cam.WorldToScreenPoint(target.position());
    if (!node || want.z <= 0.f) return want;
    if (const auto drawn = ScreenBounds::Of(*target.gameObject(), cam))
        return {drawn->x + drawn->width * 0.5f, drawn->y + drawn->height * 0.5f, want.z};
    return want;
}

// The change of aim angles that puts the crosshair on `target`. A degree moves the crosshair
// across the view and turns the camera a little, which brings the target along the other way.
Vector2 AngleChangeTowards(const PlayerController& p, const Transform& target, bool node) {
    const Camera* cam = p.camera.get();
    if (!cam) Fail("aim-at: the player has no camera");
    const Vector3 want = AimScreenTarget(*cam, target, node);
    if (want.z <= 0.f) return {0, 0};
    const int w = Screen::width(), h = Screen::height();
    const Vector2 cross = PlayerController::AimScreenPoint(p.FireAngles, w, h);
    const Vector2 perDegree = PlayerController::AimPixelsPerDegree(w, h);
    // Pixels one degree of camera turn moves the view near its centre.
    const float view =
        static_cast<float>(h) * 0.5f / std::tan(cam->fieldOfView * 0.5f * Mathf::Deg2Rad) * Mathf::Deg2Rad;
    const float follow = PlayerController::kCameraFollow * view;
    return {-(want.y - cross.y) / (perDegree.y + follow), (want.x - cross.x) / (perDegree.x + follow)};
}

// One straight stroke of `delta` pixels over `frames`, from the pointer's position.
void Stroke(ScriptRunner& runner, const Vector2& delta, int frames) {
    ScriptedInput& in = InputSystem::current()->scripted();
    const Vector2 from = Input::mousePosition();
    for (int i = 1; i <= frames; ++i) {
        in.PointerMove(from + delta * (static_cast<float>(i) / static_cast<float>(frames)));
        runner.engine().Frame();
    }
}

void AimAt(ScriptRunner& runner, const std::string& name, const std::string& node, int frames) {
    if (!InputSystem::current()) Fail("aim-at: no input system to drag with");
    PlayerController& p = Player();
    const bool held = Input::GetMouseButton(0);
    ScriptedInput& in = InputSystem::current()->scripted();
    if (!held) {
        // Above the fire area, which covers the lower part of the screen: aiming alone does not fire.
        const Vector2 centre(static_cast<float>(Screen::width()) / 2,
                             static_cast<float>(Screen::height()) * 0.8f);
        in.PointerMove(centre);
        in.PointerDown(centre);
        runner.engine().Frame();
    }
    const SettingUtils& s = SettingUtils::Instance();
    // A few passes, each measured on the weapon as it stands once the camera has
    // followed: the last ones take up what the first left, and a walking target.
    for (int pass = 0; pass < 4; ++pass) {
        // A target shot dead on the way ends the aiming; only a missing one at the start fails.
        if (pass > 0 && name == "nearest-enemy" && !NearestEnemy(p.transform()->position())) break;
        const Vector2 change =
            AngleChangeTowards(p, *ResolveTarget(name, node, p.transform()->position()), !node.empty());
        const Vector2 perPixel = s.Delta2Angle({1, 1});  // (pitch, yaw) degrees per pixel
        const float dx = change.y / perPixel.y;
        const float dy = -change.x / perPixel.x;
        // Straight strokes, one axis each: a mostly straight drag loses its minor part.
        if (std::fabs(dx) >= 0.5f) Stroke(runner, {dx, 0}, frames);
        if (std::fabs(dy) >= 0.5f) Stroke(runner, {0, dy}, frames);
        for (int i = 0; i < 30; ++i) runner.engine().Frame();
    }
    if (!held) {
        in.PointerUp(Input::mousePosition());
        runner.engine().Frame();
    }
}

}  // namespace

void PlayerScriptCommands::Register(ScriptRunner& runner) {
    runner.AddCommand("aim-at", [&runner](const ScriptRunner::Args& a) {
        if (a.empty() || a.size() > 3) Fail("usage: aim-at TARGET [NODE] [FRAMES]");
        std::string node;
        int frames = 8;
        for (size_t i = 1; i < a.size(); ++i) {
            const bool number = !a[i].empty() && std::isdigit(static_cast<unsigned char>(a[i][0]));
            if (number)
                frames = static_cast<int>(ScriptRunner::ParseNumber(a[i], "frame count"));
            else
                node = a[i];
        }
        if (frames < 1) Fail("aim-at: the frame count must be at least 1");
        AimAt(runner, a[0], node, frames);
    });
}

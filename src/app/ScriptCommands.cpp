/*
 * Scenario commands that create objects, bake and walk the navmesh, drive animators and check the
 * outcome. Each one validates its arguments, looks its objects up by name or path and reports
 * trouble through Fail. Only wait-near runs frames itself; the others act at once, so a walk or a
 * fade they begin moves on only when later commands run frames.
 */
#include "app/ScriptCommands.h"

#include <cmath>
#include <sstream>

#include "platform/animation/Animator.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavMeshSystem.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

using namespace engine;

namespace {
using Args = ScriptRunner::Args;

// Does not return, which is why callers may use a pointer straight after the check that fails on
// null.
[[noreturn]] void Fail(const std::string& msg) {
    ScriptRunner::Fail(msg);
}

float Number(const std::string& word, const char* what) {
    return static_cast<float>(ScriptRunner::ParseNumber(word, what));
}

// The end test refuses trailing text: "1,2,3" passes, while "1,2,3m" leaves the m and "1,2" lacks
// its second comma. A failed parse may already have written part of out, so callers must replace
// the value, as both callers here do.
bool ParsePoint(const std::string& word, Vector3& out) {
    std::istringstream in(word);
    char c1 = 0, c2 = 0;
    if (!(in >> out.x >> c1 >> out.y >> c2 >> out.z) || c1 != ',' || c2 != ',') return false;
    return in.peek() == std::char_traits<char>::eof();
}

GameObject& FindObject(const std::string& pathOrName) {
    GameObject* go = GameObject::Find(pathOrName);
    if (!go) Fail("no object '" + pathOrName + "'");
    return *go;
}

// A point "x,y,z" or the position of an object.
Vector3 Target(const std::string& word) {
    Vector3 p{};
    if (ParsePoint(word, p)) return p;
    return FindObject(word).transform()->position();
}

// Height is left out, so (0,0,0) and (3,10,4) are 5 apart and objects with pivots at different
// heights can still count as near.
float HorizontalDistance(const Vector3& a, const Vector3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

std::string Describe(const Vector3& p) {
    std::ostringstream s;
    s << p.x << "," << p.y << "," << p.z;
    return s.str();
}

void InstantiateCommand(const Args& a) {
    if (a.empty() || a.size() > 3) Fail("usage: instantiate PATH [NAME] [AT]");
    auto prefab = Resources::LoadPrefab(a[0]);
    if (!prefab) Fail("instantiate: no prefab at '" + a[0] + "'");
    Vector3 pos{0, 0, 0};
    Quaternion rot = Quat::identity;
    // Arguments go by position, so AT can only be given together with NAME; two arguments mean a
    // path and a name.
    if (a.size() == 3) {
        // A point leaves the rotation at identity, while an object lends both its position and its
        // rotation.
        if (!ParsePoint(a[2], pos)) {
            Transform* at = FindObject(a[2]).transform();
            pos = at->position();
            rot = at->rotation();
        }
    }
    GameObject* go = Instantiate(*prefab, pos, rot);
    if (!go) Fail("instantiate: '" + a[0] + "' could not be built");
    if (a.size() >= 2) go->setName(a[1]);
}

void BakeCommand(const Args& a) {
    if (!NavMeshSystem::Current()) Fail("bake-navmesh: no navigation system is installed");
    std::uint32_t mask = Layers::GetMask({"Ground", "Obstacle"});
    if (!a.empty()) {
        // Named layers replace the default pair and are not added to it. Layers 8 and 10, for
        // example, give 256 + 1024 = 1280.
        mask = 0;
        for (const auto& name : a) {
            const int layer = Layers::NameToLayer(name);
            // Must be tested before the shift, because shifting by a negative count is undefined.
            if (layer < 0) Fail("bake-navmesh: unknown layer '" + name + "'");
            mask |= 1u << layer;
        }
    }
    if (!NavMesh::BakeFromScene(mask)) Fail("bake-navmesh: nothing walkable in the scene");
}

void NavigateCommand(const Args& a) {
    if (a.size() < 2 || a.size() > 3) Fail("usage: navigate OBJECT TARGET [SPEED]");
    GameObject& go = FindObject(a[0]);
    auto* agent = go.GetComponent<NavMeshAgent>();
    if (!agent) Fail("navigate: '" + a[0] + "' has no NavMeshAgent");
    // The walking pattern of the enemies: the obstacle off while the agent walks.
    if (auto* obstacle = go.GetComponent<NavMeshObstacle>()) obstacle->setEnabled(false);
    agent->setEnabled(true);
    // Stays on the agent after this walk; without the argument the agent keeps the speed it has.
    if (a.size() == 3) agent->speed = Number(a[2], "speed");
    const Vector3 target = Target(a[1]);
    // Success means only that a way was accepted. The walk itself needs frames, and wait-near can
    // test the arrival.
    if (!agent->SetDestination(target)) Fail("navigate: no way to " + Describe(target) + " on the navmesh");
}

Animator& AnimatorOf(const std::string& name) {
    GameObject& go = FindObject(name);
    auto* animator = go.GetComponent<Animator>();
    // The object's own animator takes precedence; the children are searched only when it has none.
    if (!animator) animator = go.GetComponentInChildren<Animator>();
    if (!animator) Fail("'" + name + "' has no Animator");
    return *animator;
}

void PlayCommand(const Args& a) {
    if (a.size() < 2 || a.size() > 3) Fail("usage: play OBJECT STATE [FADE]");
    Animator& animator = AnimatorOf(a[0]);
    // With a fade the old state blends into the new one on layer 0; without it the state starts at
    // once from its beginning.
    if (a.size() == 3)
        animator.CrossFade(a[1], Number(a[2], "fade"), 0);
    else
        animator.Play(a[1], 0, 0.f);
}

void ExpectStateCommand(const Args& a) {
    if (a.size() != 2) Fail("usage: expect-state OBJECT STATE");
    Animator& animator = AnimatorOf(a[0]);
    const AnimatorStateInfo now = animator.GetCurrentAnimatorStateInfo(0);
    // During a cross-fade the old state is still the current one and the requested state is the
    // next, so both are accepted. This lets a check directly after a fading play succeed before
    // the blend is over.
    if (now.IsName(a[1]) || animator.GetNextAnimatorStateInfo(0).IsName(a[1])) return;
    Fail("expect-state " + a[0] + " " + a[1] + " failed: it plays '" + std::string(now.name) + "'");
}

void ExpectNearCommand(const Args& a) {
    if (a.size() != 3) Fail("usage: expect-near OBJECT TARGET DISTANCE");
    const float limit = Number(a[2], "distance");
    const float d = HorizontalDistance(FindObject(a[0]).transform()->position(), Target(a[1]));
    // The limit itself still passes: with 2, a distance of exactly 2 is near enough.
    if (d > limit) Fail("expect-near " + a[0] + " " + a[1] + " failed: distance " + std::to_string(d));
}

void WaitNearCommand(ScriptRunner& runner, const Args& a) {
    if (a.size() != 4) Fail("usage: wait-near OBJECT TARGET DISTANCE TIMEOUT");
    const float limit = Number(a[2], "distance");
    const double timeout = Number(a[3], "timeout");
    // The deadline is in game time, so it follows the time scale and not the wall clock.
    const double until = Time::timeAsDouble() + timeout;
    // Frames are bounded too, so that a paused game cannot hang the run.
    const long maxFrames = static_cast<long>(timeout / runner.engine().options().fixedFrameTime) * 4 + 240;
    // For a timeout of 5 s and a step of 1/60 s the bound above comes to about 300 * 4 + 240 =
    // 1440 frames.
    float d = 0;
    for (long f = 0;; ++f) {
        // Both names are looked up again in each pass, so a moving target is followed and an
        // object that has gone ends the wait with its own message. Testing before the deadline
        // means that a timeout of 0 still checks once and that an arrival in the last frame
        // counts.
        d = HorizontalDistance(FindObject(a[0]).transform()->position(), Target(a[1]));
        if (d <= limit) return;
        if (Time::timeAsDouble() >= until || f >= maxFrames || runner.engine().quitRequested()) break;
        runner.engine().Frame();
    }
    Fail("wait-near " + a[0] + " " + a[1] + " timed out after " + a[3] + " s: distance " + std::to_string(d));
}
}  // namespace

void ScriptCommands::Register(ScriptRunner& runner) {
    runner.AddCommand("instantiate", InstantiateCommand);
    runner.AddCommand("bake-navmesh", BakeCommand);
    runner.AddCommand("navigate", NavigateCommand);
    runner.AddCommand("play", PlayCommand);
    runner.AddCommand("expect-state", ExpectStateCommand);
    runner.AddCommand("expect-near", ExpectNearCommand);
    // Wrapped in a lambda because this command alone needs the runner, to step the engine while it
    // waits.
    runner.AddCommand("wait-near", [&runner](const Args& a) { WaitNearCommand(runner, a); });
}

/*
 * On a press, loads the Bullet prefab, places a copy at the origin and pushes its Rigidbody
 * forward; a prefab that fails to load throws nothing.
 */
#include "behaviours/AddForceTest.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

using namespace engine;

namespace {
// With the default Factor of 1 the push has a magnitude of 1000, forward being a unit vector.
constexpr float kForceScale = 1000.f;
}

void AddForceTest::Update() {
    if (!Input::GetMouseButtonDown(0)) return;
    auto prefab = Resources::LoadPrefab(Bullet);
    if (!prefab) return;
    GameObject* copy = Instantiate(*prefab, Vec3::zero, Quat::identity);
    if (Rigidbody* body = copy ? copy->GetComponent<Rigidbody>() : nullptr)
        body->AddForce(copy->transform()->forward() * Factor * kForceScale);
}

void AddForceTest::Reflect(Reflector& r) {
    r.Field("Bullet", Bullet);
    r.Field("Factor", Factor);
}

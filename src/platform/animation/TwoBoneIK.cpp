#include "platform/animation/TwoBoneIK.h"

#include <cmath>

#include "platform/core/Transform.h"

namespace engine {

namespace {
constexpr float kMaxReach = 0.999f;
constexpr float kMinFold = 1.001f;

bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// Turns `joint` so that the direction from it to `from` points at `to`.
void Aim(Transform& joint, const Vector3& from, const Vector3& to, float weight) {
    const Vector3 p = joint.position();
    const Quaternion turn = Quat::FromToRotation(from - p, to - p);
    const Quaternion solved = turn * joint.rotation();
    if (!Finite(solved)) return;
    joint.setRotation(Quat::Slerp(joint.rotation(), solved, weight));
}
}  // namespace

Vector3 TwoBoneIK::MiddlePosition(const Vector3& root, const Vector3& target, float a, float b,
                                  const Vector3& bendDirection) {
    Vector3 d = target - root;
    float len = Vec3::Magnitude(d);
    const Vector3 axis = len > 1e-6f ? d / len : Vec3::forward;
    len = Mathf::Clamp(len, std::abs(a - b) * kMinFold, (a + b) * kMaxReach);
    d = axis * len;
    // Law of cosines: how far along the root-target line the middle joint sits, and how far off it.
    const float along = (a * a + len * len - b * b) * 0.5f / len;
    const float off = std::sqrt(std::max(0.f, a * a - along * along));
    const Vector3 side = Vec3::Normalized(Vec3::Cross(d, Vec3::Cross(bendDirection, d)));
    return root + axis * along + side * off;
}

void TwoBoneIK::Solve(Transform& root, Transform& middle, Transform& end, const Vector3& target, float weight,
                      const Vector3* hint) {
    if (weight <= 0) return;
    weight = std::min(weight, 1.f);
    const Vector3 r = root.position(), m = middle.position(), e = end.position();
    // The current bend: the middle joint's offset from the root-end line.
    Vector3 bend = hint ? *hint - r : Vec3::Cross(e - r, Vec3::Cross(m - r, e - r));
    if (Vec3::SqrMagnitude(bend) < 1e-10f) bend = root.rotation() * Vec3::forward;
    const float a = Vec3::Distance(m, r), b = Vec3::Distance(e, m);
    if (a < 1e-6f || b < 1e-6f) return;
    const Vector3 goalMiddle = MiddlePosition(r, target, a, b, bend);
    Aim(root, middle.position(), goalMiddle, weight);
    Aim(middle, end.position(), target, weight);
}

}  // namespace engine

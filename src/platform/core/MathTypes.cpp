/*
 * Implements the vector, quaternion and scalar helpers as stateless functions; the one thing
 * carried between calls is the velocity a SmoothDamp caller passes in. Many helpers give
 * degenerate input, such as a zero vector, a fixed answer (zero, identity or the input itself)
 * instead of dividing by zero. Several quaternion builders rely on Vec3::Normalized returning
 * either unit length or exact zero, and test for that with a squared length below 0.5. Angles are
 * in degrees at the interface and in radians for the trigonometry inside.
 */
#include "platform/core/MathTypes.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace engine {

namespace Vec3 {
float Magnitude(const Vector3& v) {
    return glm::length(v);
}
float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
Vector3 Normalized(const Vector3& v) {
    const float m = glm::length(v);
    return m > 1e-6f ? v / m : zero;
}
float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
float Dot(const Vector3& a, const Vector3& b) {
    return glm::dot(a, b);
}
// glm's cross product is the right-handed formula; with +Z forward in a
// left-handed frame the same formula gives Cross(right, up) == forward.
Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
Vector3 MoveTowards(const Vector3& from, const Vector3& to, float maxStep) {
    const Vector3 d = to - from;
    const float m = glm::length(d);
    if (m <= maxStep || m < 1e-6f) return to;
    return from + d / m * maxStep;
}
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    const float sq = glm::dot(normal, normal);
    if (sq < 1e-12f) return v;
    // Dividing by the squared length lets the normal have any non-zero length: v (1, 2, 0) with
    // normal (0, 2, 0) gives 4 / 4 = 1, leaving (1, 0, 0).
    return v - normal * (glm::dot(v, normal) / sq);
}
float Angle(const Vector3& a, const Vector3& b) {
    const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-12f) return 0;
    // Rounding can push the cosine of parallel vectors just past 1, where acos returns NaN.
    return std::acos(Mathf::Clamp(glm::dot(a, b) / denom, -1.f, 1.f)) * Mathf::Rad2Deg;
}
bool Approximately(const Vector3& a, const Vector3& b, float eps) {
    return glm::length(a - b) <= eps;
}
}  // namespace Vec3

namespace Quat {
// Rotations act on column vectors. Applying Z, then X, then Y means q = qy * qx * qz.
// In a left-handed frame a positive angle turns clockwise when looking along the axis,
// which equals glm's right-handed formula applied to our coordinates: rotating +Z by
// +X degrees moves it towards -Y (pitch down), and rotating +Z by +Y moves it to +X.
Quaternion Euler(float x, float y, float z) {
    const Quaternion qx = glm::angleAxis(x * Mathf::Deg2Rad, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(y * Mathf::Deg2Rad, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(z * Mathf::Deg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}
Quaternion Euler(const Vector3& d) {
    return Euler(d.x, d.y, d.z);
}

Vector3 ToEuler(const Quaternion& q) {
    // Inverse of Euler(): decompose R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    const float sx = -m[2][1];
    float x, y, z;
    // Column m[2] is (cos x sin y, -sin x, cos x cos y), so y comes from its two horizontal parts;
    // row 1 of the other two columns gives z in the same way.
    if (std::fabs(sx) < 0.99999f) {
        x = std::asin(Mathf::Clamp(sx, -1.f, 1.f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near a 90 degree pitch, yaw and roll turn about the same axis and cannot be told apart,
        // so roll becomes 0 and yaw takes both: Euler(90, 30, 10) reads back as about (90, 20, 0).
        x = sx > 0 ? Mathf::PI / 2 : -Mathf::PI / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float rad) { return Mathf::Repeat(rad * Mathf::Rad2Deg, 360.f); };
    return {wrap(x), wrap(y), wrap(z)};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = Vec3::Normalized(axis);
    if (Vec3::SqrMagnitude(n) < 0.5f) return identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Vec3::Normalized(forward);
    if (Vec3::SqrMagnitude(f) < 0.5f) return identity;
    Vector3 r = Vec3::Cross(up, f);
    // Looking straight along the up axis: any right axis is valid, keep the world's.
    if (Vec3::SqrMagnitude(r) < 1e-8f) r = Vec3::Cross(Vec3::forward, f);
    if (Vec3::SqrMagnitude(r) < 1e-8f) r = Vec3::right;
    r = Vec3::Normalized(r);
    // The given up need not be perpendicular to forward; recomputing it makes the three columns
    // orthonormal, which quat_cast needs.
    const Vector3 u = Vec3::Cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Vec3::Normalized(from), b = Vec3::Normalized(to);
    if (Vec3::SqrMagnitude(a) < 0.5f || Vec3::SqrMagnitude(b) < 0.5f) return identity;
    const float d = glm::dot(a, b);
    if (d > 0.999999f) return identity;
    // For opposite directions both 1 + d and the cross product vanish, so a half turn about a
    // perpendicular axis is used; the Y axis steps in when a lies along X.
    if (d < -0.999999f) {
        Vector3 axis = glm::cross(Vector3(1, 0, 0), a);
        if (glm::dot(axis, axis) < 1e-6f) axis = glm::cross(Vector3(0, 1, 0), a);
        return glm::angleAxis(Mathf::PI, glm::normalize(axis));
    }
    const Vector3 axis = glm::cross(a, b);
    // The parts are 1 + cos and axis * sin of the full angle, which normalise to the half-angle
    // quaternion. X to Y gives (1, 0, 0, 1) before scaling, a 90 degree turn about Z.
    return glm::normalize(Quaternion(1.f + d, axis.x, axis.y, axis.z));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Mathf::Clamp01(t));
}
Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}
float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    const float d = std::fabs(glm::dot(a, b));
    return d > 1.f ? 0.f : 2.f * std::acos(d) * Mathf::Rad2Deg;
}
Vector3 Rotate(const Quaternion& q, const Vector3& v) {
    return q * v;
}
}  // namespace Quat

namespace Mathf {
float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float InverseLerp(float a, float b, float v) {
    return a == b ? 0.f : Clamp01((v - a) / (b - a));
}
float MoveTowards(float from, float to, float maxStep) {
    if (std::fabs(to - from) <= maxStep) return to;
    return from + (to > from ? maxStep : -maxStep);
}
float Repeat(float t, float length) {
    // floor wraps negatives upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp catches
    // rounding at the ends; length must be positive.
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    return length - std::fabs(t - length);
}
float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20,
    // the short way round.
    float d = Repeat(target - current, 360.f);
    if (d > 180.f) d -= 360.f;
    return d;
}
bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
}  // namespace Mathf

namespace {
// The spring's decay over one step: a close fit of exp(-x) that stays stable for large steps.
float SpringDecay(float omega, float deltaTime) {
    const float x = omega * deltaTime;
    return 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
}
}  // namespace

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (deltaTime <= 0.f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float decay = SpringDecay(omega, deltaTime);
    // Limits speed by shortening the distance the spring sees, so maxSpeed must not be negative.
    // From 0 to 10 at rest, with smoothTime 1, maxSpeed 4 and deltaTime 0.5, change is -4 and goal
    // 4; decay is about 0.368, so the result is 4 - 8 * 0.368, about 1.05.
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float out = goal + (change + temp) * decay;
    // Never overshoot: arriving stops at the target.
    if ((target - current > 0.f) == (out > target)) {
        out = target;
        velocity = 0.f;
    }
    return out;
}

Vector3 Vec3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                         float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float decay = SpringDecay(omega, deltaTime);
    const float maxChange = maxSpeed * smoothTime;
    Vector3 change = current - target;
    // Scaling the whole vector keeps its direction; limiting each axis alone would bend the path.
    if (const float len = Magnitude(change); len > maxChange && len > 0.f) change *= maxChange / len;
    const Vector3 goal = current - change;
    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 out = goal + (change + temp) * decay;
    // A positive dot product means the step went beyond the target along the direction of travel.
    if (Dot(target - current, out - target) > 0.f) {
        out = target;
        velocity = Vector3{0, 0, 0};
    }
    return out;
}

}  // namespace engine

/*
 * Stores position, rotation and scale relative to the parent and works out world values on demand
 * by going up the parent chain, so nothing is cached and a moved parent shows at once. World
 * setters convert into the parent's space before storing. The parent_ and children_ links must
 * always agree, and the parent chain must have no cycle, or the upward walks would not end.
 * Changing the parent can also change whether the object is active, which is passed on to the
 * scene.
 */
#include "platform/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Scene.h"

namespace engine {

void Transform::setLocalPosition(const Vector3& p) {
    localPosition_ = p;
}
void Transform::setLocalRotation(const Quaternion& q) {
    // Normalised so that rounding does not build up over repeated products into a rotation that
    // also scales.
    localRotation_ = glm::normalize(q);
}
void Transform::setLocalScale(const Vector3& s) {
    localScale_ = s;
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::setPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::setRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

// Multiplies the scales axis by axis and ignores rotation, so under a rotated, unevenly scaled
// parent it is an approximation.
Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    setPosition(p);
    setRotation(q);
}

// Gives the same result as position() and rotation() with a single climb up the chain.
void Transform::GetPositionAndRotation(Vector3& p, Quaternion& q) const {
    constexpr int kMaxDepth = 64;
    const Transform* chain[kMaxDepth];  // parent first, root last
    int n = 0;
    for (const Transform* t = parent_; t; t = t->parent_) {
        // A chain longer than the fixed array falls back to the recursive getters.
        if (n == kMaxDepth) {
            p = position();
            q = rotation();
            return;
        }
        chain[n++] = t;
    }
    // The same products, in the same order, as TransformPoint walking up and rotation() folding down.
    Vector3 x = localPosition_;
    // Runs from the nearest parent out to the root, applying scale, rotation and offset at each
    // level.
    for (int i = 0; i < n; ++i)
        x = chain[i]->localRotation_ * (chain[i]->localScale_ * x) + chain[i]->localPosition_;
    Quaternion r = localRotation_;
    if (n > 0) {
        r = chain[n - 1]->localRotation_;
        // Runs from the root down: for three ancestors chain[2] * chain[1] * chain[0] * local. The
        // grouping matters for identical results, as floating-point products are not associative.
        for (int i = n - 2; i >= 0; --i) r = r * chain[i]->localRotation_;
        r = r * localRotation_;
    }
    p = x;
    q = r;
}

glm::mat4 Transform::localMatrix() const {
    // Reads right to left: scale, then rotate, then move, as TransformPoint does.
    return glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
           glm::scale(glm::mat4(1.f), localScale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
    const glm::mat4 local = localMatrix();
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // With scale 2, no rotation and position x = 1, a point at x = 3 lands at 7 in the parent's
    // space.
    const Vector3 local = localRotation_ * (localScale_ * p) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undoes the ancestors first, from the root down, then this level in reverse order: 7 becomes
    // (7 - 1) / 2 = 3.
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    const Vector3 unrotated = glm::inverse(localRotation_) * (inParent - localPosition_);
    // An axis with zero scale cannot be inverted and yields 0 instead of infinity.
    auto safeDiv = [](float v, float s) { return s != 0.f ? v / s : 0.f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

// Applies rotation alone, so the length is kept; TransformVector applies scale as well, and
// neither adds the position.
Vector3 Transform::TransformDirection(const Vector3& d) const {
    return rotation() * d;
}
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}
Vector3 Transform::TransformVector(const Vector3& v) const {
    const Vector3 local = localRotation_ * (localScale_ * v);
    return parent_ ? parent_->TransformVector(local) : local;
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // A local delta is turned by the rotation but not scaled, so the distance moved is in world
    // units.
    setPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& euler, bool worldSpace) {
    const Quaternion q = Quat::Euler(euler);
    if (worldSpace)
        setRotation(q * rotation());
    else
        localRotation_ = glm::normalize(localRotation_ * q);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation is kept.
    if (Vec3::SqrMagnitude(dir) > 1e-12f) setRotation(Quat::LookRotation(dir, worldUp));
}

// Leaves the local values alone, so the world position may change; SetParent saves the world
// values beforehand.
void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Refuses itself and its own descendants, since either would close a loop in the parent chain.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(this))) return;
    const bool wasActive = gameObject()->activeInHierarchy();
    // World values have to be read before detaching, while the old parent still counts.
    const Vector3 p = position();
    const Quaternion q = rotation();
    const Vector3 s = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(p);
        setRotation(q);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vec3::one;
        // A world scale of 2 under a parent scaled 4 gives a local 0.5. Where the parent's scale
        // is 0, the world value is stored as it is.
        auto div = [](float a, float b) { return b != 0.f ? a / b : a; };
        localScale_ = {div(s.x, ps.x), div(s.y, ps.y), div(s.z, ps.z)};
    }
    GameObject* go = gameObject();
    // The flag must be refreshed before the comparison, and the scene is told just when it really
    // changed.
    go->RefreshActiveInHierarchy();
    if (go->scene() && wasActive != go->activeInHierarchy()) go->scene()->OnActivationChanged(go, wasActive);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // The index counts places after removal: with three siblings 10 becomes 2, the end.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to land at the end.
    SetSiblingIndex(1 << 30);
}

// Takes the first child matching each part of a path such as "a/b", inactive ones included. An
// empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

std::string Transform::HierarchyPath() const {
    std::string path = gameObject()->name();
    for (const Transform* t = parent_; t; t = t->parent_) path = t->gameObject()->name() + "/" + path;
    return path;
}

void Transform::Reflect(Reflector& r) {
    r.Field("position", localPosition_);
    Vector3 euler = localEulerAngles();
    r.Field("rotation", euler);
    // Stored back when reading alone, so that writing does not put the quaternion through a lossy
    // trip to Euler angles.
    if (r.reading()) localRotation_ = Quat::Euler(euler);
    r.Field("scale", localScale_);
}

}  // namespace engine

#pragma once
// Position, rotation and scale of a GameObject in its parent's space, and the
// hierarchy of children in their order.
#include <glm/mat4x4.hpp>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

class Transform final : public Component {
    PM_COMPONENT(Transform)
public:
    Transform() = default;

    // Local space
    const Vector3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return Quat::ToEuler(localRotation_); }
    void setLocalEulerAngles(const Vector3& e) { setLocalRotation(Quat::Euler(e)); }

    // World space
    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return Quat::ToEuler(rotation()); }
    void setEulerAngles(const Vector3& e) { setRotation(Quat::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    // position() and rotation() from one walk up the hierarchy, to the same bits.
    void GetPositionAndRotation(Vector3& p, Quaternion& q) const;

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void setForward(const Vector3& f) { setRotation(Quat::LookRotation(f)); }

    glm::mat4 localToWorldMatrix() const;
    // This transform's own translation × rotation × scale (its parent's space from its own).
    glm::mat4 localMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;  // rotation only
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;  // rotation and scale

    void Translate(const Vector3& delta, bool worldSpace = false);
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& target, const Vector3& worldUp = Vec3::up);

    // Hierarchy
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    // Path of child names separated by '/', relative to this transform.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform* other) const;  // true for itself too
    // Path from the scene root ("A/B/C") for logs and dumps.
    std::string HierarchyPath() const;

    void Reflect(Reflector& r) override;

protected:
    bool IsBehaviour() const override { return false; }

private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine

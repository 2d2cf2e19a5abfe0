#pragma once
// A node of the scene graph: name, tag, layer, active flag, a Transform and an
// ordered list of components. Created through the Scene (or Instantiate) and owned by it.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject final : public Object {
public:
    // New object in the current scene, optionally under a parent; awake and active.
    static GameObject* Create(std::string name, Transform* parent = nullptr);

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    // Cached: kept true to the parents' flags by SetActive and SetParent.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    Component* AddComponent(std::unique_ptr<Component> c);
    template <class T>
    T* GetComponent() const;
    template <class T>
    void GetComponents(std::vector<T*>& out) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponentByTypeName(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls OnMessage(name, arg) on every component; no receiver is not an error.
    void SendMessage(std::string_view name, const std::any& arg = {}) const;
    // The same on this object and every descendant.
    void BroadcastMessage(std::string_view name, const std::any& arg = {}) const;

    // Keep this object (a root) when another scene is loaded.
    void DontDestroyOnLoad();
    bool keptAcrossLoads() const { return keepAcrossLoads_; }

    // Lookups over the current scene. Find sees active objects only; FindAny also
    // finds inactive ones, preferring an active object of the same name.
    static GameObject* Find(std::string_view pathOrName);
    static GameObject* FindAny(std::string_view pathOrName);
    static GameObject* FindWithTag(std::string_view tag);
    static void FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out);

    GameObject(std::string name, Scene* scene);
    ~GameObject() override;

private:
    friend class Scene;
    friend class Transform;
    friend class Component;
    void AttachComponent(Component* c);
    void ForEachInHierarchy(const std::function<void(GameObject*)>& fn, bool includeInactive) const;
    static const GameObject* ParentObject(const GameObject* go);
    static GameObject* FindIn(std::string_view path, bool includeInactive);
    // The first object named `name` here or below, depth first in child order.
    GameObject* FindNamedBelow(std::string_view name, bool includeInactive);
    GameObject* FindTaggedBelow(std::string_view tag);
    // Recomputes the cached flag here and below, after this object's flag or parent changed.
    void RefreshActiveInHierarchy();
    void OnRenamed() override;
    // The one object Find(name) answers, from the scene's name index; `ambiguous` when several
    // qualify, whose order only a walk of the tree can tell.
    static GameObject* FindIndexed(Scene& scene, std::string_view name, bool includeInactive,
                                   bool& ambiguous);

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool keepAcrossLoads_ = false;
    size_t sceneIndex_ = 0;
    // The scene's index of objects by name: a chain per bucket of the name's hash.
    GameObject* sameBucketNext_ = nullptr;
    GameObject* sameBucketPrev_ = nullptr;
    size_t nameBucket_ = 0;
    bool nameIndexed_ = false;
};

}  // namespace engine

// Template bodies need the complete Component type.
#include "platform/core/Component.h"

namespace engine {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AddComponent(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& c : components_)
        if (auto* t = Component::As<T>(c.get()); t && !c->destroyRequested()) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_)
        if (auto* t = Component::As<T>(c.get()); t && !c->destroyRequested()) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachInHierarchy(
        [&](GameObject* go) {
            if (!found) found = go->GetComponent<T>();
        },
        includeInactive);
    return found;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    ForEachInHierarchy([&](GameObject* go) { go->GetComponents<T>(out); }, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const GameObject* go = this; go; go = ParentObject(go))
        if (T* c = go->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine

// Most users of GameObject also need its Transform.
#include "platform/core/Transform.h"

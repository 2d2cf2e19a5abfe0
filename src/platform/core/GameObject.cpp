/*
 * Keeps a node's component list, its cached active flag and the lookups by path, name and tag.
 * Parent and child links live in the Transforms, so walks go from object to Transform and back.
 * Changes of activity, name or components update the object first and then go to the scene, which
 * reacts to the finished state. A lookup by bare name asks the scene's name index first and walks
 * the tree only when several objects qualify.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Scene.h"

namespace engine {

// The Transform goes straight into components_ instead of through AddComponent, so the scene gets
// no OnComponentAttached for it here. transform_ is a plain pointer to that first entry, which
// components_ owns.
GameObject::GameObject(std::string name, Scene* scene) : scene_(scene) {
    setName(std::move(name));
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

// A parent decides the scene, even when another one is current; with neither a parent nor a
// current scene the result is null.
GameObject* GameObject::Create(std::string name, Transform* parent) {
    Scene* s = parent ? parent->gameObject()->scene() : Scene::Current();
    return s ? s->CreateObject(std::move(name), parent) : nullptr;
}

// Combines the object's own flag with the parent's cached one, so the parent must be up to date
// first; the recursion ensures this by going downwards. When a root is switched on, a child with
// activeSelf_ true turns active too, while one with activeSelf_ false stays as it was and its
// subtree is not visited.
void GameObject::RefreshActiveInHierarchy() {
    const GameObject* parent = ParentObject(this);
    const bool now = activeSelf_ && (!parent || parent->activeInHierarchy_);
    if (now == activeInHierarchy_) return;  // the subtree below already agrees
    activeInHierarchy_ = now;
    for (Transform* child : transform_->children()) child->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Must be read before the refresh, which overwrites the cached flag; the scene needs the old
    // value to tell whether anything changed. Under an inactive parent it is false both before and
    // after.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (scene_) scene_->OnActivationChanged(this, was);
}

// The owner is set and the list extended before the scene hears of the component, so code run from
// there can already reach the object and its other components. `c` must not be null.
Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    if (scene_) scene_->OnComponentAttached(raw);
    return raw;
}

// Matches the exact type name only, whereas GetComponent<T>() also accepts classes derived from T.
Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    for (const auto& c : components_)
        if (c->TypeName() == typeName && !c->destroyRequested()) return c.get();
    return nullptr;
}

void GameObject::SendMessage(std::string_view name, const std::any& arg) const {
    // Index loop: a receiver may add components.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        // The result is ignored, so a component that handles the name does not keep the message
        // from the later ones. One added during the loop gets it as well.
        if (!c->destroyed_) c->OnMessage(name, arg);
    }
}

void GameObject::BroadcastMessage(std::string_view name, const std::any& arg) const {
    ForEachInHierarchy([&](GameObject* go) { go->SendMessage(name, arg); }, false);
}

void GameObject::DontDestroyOnLoad() {
    if (transform_->parent()) transform_->SetParent(nullptr);
    keepAcrossLoads_ = true;
}

// Visits a parent before its children. Without includeInactive, an inactive child cuts off its
// whole subtree. The child count is read again on each turn because fn may change the list.
void GameObject::ForEachInHierarchy(const std::function<void(GameObject*)>& fn, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    fn(const_cast<GameObject*>(this));
    for (size_t i = 0; i < transform_->children().size(); ++i) {
        GameObject* child = transform_->children()[i]->gameObject();
        if (includeInactive || child->activeSelf_) child->ForEachInHierarchy(fn, includeInactive);
    }
}

const GameObject* GameObject::ParentObject(const GameObject* go) {
    Transform* p = go->transform_->parent();
    return p ? p->gameObject() : nullptr;
}

namespace {
void Roots(std::vector<GameObject*>& out) {
    if (Scene* s = Scene::Current()) s->GetRootObjects(out);
}
}  // namespace

GameObject* GameObject::Find(std::string_view path) {
    return FindIn(path, false);
}

GameObject* GameObject::FindAny(std::string_view path) {
    if (GameObject* active = FindIn(path, false)) return active;
    return FindIn(path, true);
}

// Lookups stop at the first match and build no list of roots: scripts, buttons and the bot
// look objects up by name every frame.
GameObject* GameObject::FindIn(std::string_view path, bool includeInactive) {
    Scene* scene = Scene::Current();
    if (!scene) return nullptr;
    // "A/B/C" walks from a root named A; a bare name searches the whole scene.
    if (const size_t slash = path.find('/'); slash != std::string_view::npos) {
        // "UI/Menu/Play" splits into first "UI" and rest "Menu/Play". Null from the lambda means
        // this root has no match, so another root with the same name still gets its turn.
        const std::string_view first = path.substr(0, slash), rest = path.substr(slash + 1);
        return scene->FirstFromRoots([&](GameObject* r) -> GameObject* {
            if (r->name() != first || !(includeInactive || r->activeInHierarchy())) return nullptr;
            Transform* t = r->transform()->Find(rest);
            return t && (includeInactive || t->gameObject()->activeInHierarchy()) ? t->gameObject() : nullptr;
        });
    }
    bool ambiguous = false;
    if (GameObject* only = FindIndexed(*scene, path, includeInactive, ambiguous)) return only;
    if (!ambiguous) return nullptr;
    return scene->FirstFromRoots([&](GameObject* r) { return r->FindNamedBelow(path, includeInactive); });
}

// nameIndexed_ starts out false, so naming the object in the constructor does not touch the index.
void GameObject::OnRenamed() {
    if (nameIndexed_ && scene_) scene_->IndexName(this);
}

// A bucket can hold other names with the same hash, hence the comparison of each name. With two
// qualifying objects called "Door", the first is stored in `found` and the second sets `ambiguous`
// and returns null, so the caller must check that flag before taking null as "no such object".
GameObject* GameObject::FindIndexed(Scene& scene, std::string_view name, bool includeInactive,
                                    bool& ambiguous) {
    ambiguous = false;
    GameObject* found = nullptr;
    for (GameObject* go = scene.FirstInNameBucket(name); go; go = go->sameBucketNext_) {
        if (go->name() != name || (!includeInactive && !go->activeInHierarchy())) continue;
        // A walk of the tree starts at roots that are not being destroyed.
        const Transform* root = go->transform();
        while (root->parent()) root = root->parent();
        if (root->gameObject()->destroyRequested()) continue;
        if (found) {
            ambiguous = true;
            return nullptr;
        }
        found = go;
    }
    return found;
}

// A deeper object can win over a shallower one: if the children are B and then X, and B holds an X
// of its own, the X inside B is returned.
GameObject* GameObject::FindNamedBelow(std::string_view wanted, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (name() == wanted) return this;
    for (size_t i = 0; i < transform_->children().size(); ++i) {
        GameObject* child = transform_->children()[i]->gameObject();
        if (!includeInactive && !child->activeSelf_) continue;
        if (GameObject* found = child->FindNamedBelow(wanted, includeInactive)) return found;
    }
    return nullptr;
}

GameObject* GameObject::FindTaggedBelow(std::string_view tag) {
    if (!activeInHierarchy()) return nullptr;
    if (tag_ == tag) return this;
    for (size_t i = 0; i < transform_->children().size(); ++i) {
        GameObject* child = transform_->children()[i]->gameObject();
        if (!child->activeSelf_) continue;
        if (GameObject* found = child->FindTaggedBelow(tag)) return found;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Scene* scene = Scene::Current();
    return scene ? scene->FirstFromRoots([&](GameObject* r) { return r->FindTaggedBelow(tag); }) : nullptr;
}

// Appends to `out` without clearing it. The roots are copied into a list first, and without a
// current scene that list stays empty.
void GameObject::FindGameObjectsWithTag(std::string_view tag, std::vector<GameObject*>& out) {
    std::vector<GameObject*> roots;
    Roots(roots);
    for (GameObject* r : roots)
        r->ForEachInHierarchy(
            [&](GameObject* go) {
                if (go->tag_ == tag) out.push_back(go);
            },
            false);
}

}  // namespace engine

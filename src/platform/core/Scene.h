#pragma once
// Owns every GameObject and delivers the component lifecycle.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/routine/RoutineRunner.h"

namespace engine {

class Object;
class GameObject;
class Component;
class Transform;
struct ObjectSlot;

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The scene of the running engine (or the one a test made current).
    static Scene* Current();
    static void SetCurrent(Scene* s);

    GameObject* CreateObject(std::string name, Transform* parent);
    void GetRootObjects(std::vector<GameObject*>& out) const;
    // Asks `fn` of each root, in the order GetRootObjects lists them, until it answers an object.
    GameObject* FirstFromRoots(const std::function<GameObject*(GameObject*)>& fn) const;
    // The head of the name index's chain for that name: every object of this scene with that name
    // is on it, among others whose names share the bucket (compare the names).
    GameObject* FirstInNameBucket(std::string_view name) const;
    size_t objectCount() const { return objects_.size(); }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // While a build is open, new components are not woken up; EndBuild wakes the tree.
    void BeginBuild() { ++buildDepth_; }
    void EndBuild(GameObject* root);
    bool building() const { return buildDepth_ > 0; }

    void RequestDestroy(Object* obj, float delay);
    void DestroyNow(Object* obj);
    // Destroys every root not kept across loads.
    void DestroyAllExceptKept();
    void DestroyAll();

    // Lifecycle delivery, in the order the engine calls them.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void ProcessDestroyQueue(double now);
    // The app's focus and pause notifications, to every active behaviour.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);

    RoutineRunner& routines() { return routines_; }

    // Called by GameObject and Component when state changes.
    void OnComponentAttached(Component* c);
    void OnActivationChanged(GameObject* go, bool wasActiveInHierarchy);
    void OnEnabledChanged(Component* c);

private:
    friend class GameObject;
    void IndexName(GameObject* go);
    void UnindexName(GameObject* go);
    size_t NameBucket(std::string_view name) const;

    void Wake(Component* c);
    void Enable(Component* c);
    void Disable(Component* c);
    void DestroyObject(GameObject* go);
    void DestroyComponent(Component* c);
    void Release(GameObject* go);
    void CompactBehaviours();
    void ForgetPendingStart(Component* c);
    void DropBehaviour(Component* c);
    template <class Fn>
    void ForEachBehaviour(Fn&& fn);
    // The same for one per-frame step, leaving out the behaviours known to have none of it.
    template <class Fn>
    void ForEachStep(std::uint8_t noStep, Fn&& fn);

    std::string name_ = "Main";
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> nameBuckets_;  // heads of the chains of GameObject::sameBucketNext_
    std::vector<Component*> behaviours_;    // in creation order; holes are null
    // Beside each behaviour, the steps it does not have (Component::kNo*): a pass over the list
    // reads these bytes instead of the components.
    std::vector<std::uint8_t> skippedSteps_;
    size_t behaviourHoles_ = 0;
    std::vector<Component*> pendingStart_;
    std::vector<Component*> startBatch_;  // the components RunStarts is going through
    struct PendingDestroy {
        std::shared_ptr<ObjectSlot> slot;
        double at;
    };
    std::vector<PendingDestroy> destroyQueue_;
    // Lists of objects being destroyed, kept for reuse: destroying allocates nothing once warm.
    // One per nesting level (an OnDestroy may destroy another object at once).
    std::vector<std::vector<GameObject*>> spareSubtrees_;
    RoutineRunner routines_;
    int buildDepth_ = 0;
    bool tearingDown_ = false;
};

}  // namespace engine

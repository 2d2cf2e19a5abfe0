/*
 * Owns the game objects of a scene, indexes them by name and decides when a component hears Awake,
 * OnEnable, Start, the per-frame steps, OnDisable and OnDestroy. Behaviours enter through
 * OnComponentAttached, are woken there or by EndBuild or a later activation, then wait in
 * pendingStart_ until RunStarts lets them take part in steps. Removal goes from RequestDestroy
 * through ProcessDestroyQueue to DestroyNow, which calls the handlers before freeing. The
 * behaviour list is walked by index, and a destroyed behaviour leaves a null hole in it until
 * CompactBehaviours closes the gaps.
 */
#include "platform/core/Scene.h"

#include <spdlog/spdlog.h>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
Scene* g_current = nullptr;

// Pre-order walk over a subtree, inactive nodes included.
template <class Fn>
void Walk(GameObject* go, Fn&& fn) {
    fn(go);
    // The size is read again on each turn, so children that fn adds to this node are visited too.
    for (size_t i = 0; i < go->transform()->children().size(); ++i)
        Walk(go->transform()->children()[i]->gameObject(), fn);
}
}  // namespace

namespace {
// Buckets of the name index: plenty for a scene of a few thousand objects, sized once.
constexpr size_t kNameBuckets = 4096;
}  // namespace

Scene::Scene() : nameBuckets_(kNameBuckets, nullptr) {
    // The first scene built becomes the current one; a later one needs SetCurrent while that scene
    // holds the place.
    if (!g_current) g_current = this;
}

Scene::~Scene() {
    tearingDown_ = true;
    // Objects go first, while routines_ exists and Current() is still unchanged, so OnDisable and
    // OnDestroy handlers can use both.
    DestroyAll();
    routines_.Clear();
    if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() {
    return g_current;
}
void Scene::SetCurrent(Scene* s) {
    g_current = s;
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto go = std::make_unique<GameObject>(std::move(name), this);
    GameObject* raw = go.get();
    // Position the object is about to take in objects_; Release relies on it to remove without a
    // search.
    raw->sceneIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    IndexName(raw);
    if (parent) {
        raw->transform()->parent_ = parent;
        parent->children_.push_back(raw->transform());
        // Taking over the parent's state keeps behaviours attached later under an inactive parent
        // from being woken at once.
        raw->activeInHierarchy_ = parent->gameObject()->activeInHierarchy();
    }
    return raw;
}

void Scene::GetRootObjects(std::vector<GameObject*>& out) const {
    for (const auto& go : objects_)
        if (!go->transform()->parent() && !go->destroyRequested()) out.push_back(go.get());
}

size_t Scene::NameBucket(std::string_view name) const {
    // The mask equals a modulo only because the bucket count is a power of two: with 4096 buckets,
    // hash 5000 lands in bucket 904.
    return std::hash<std::string_view>{}(name) & (nameBuckets_.size() - 1);
}

void Scene::IndexName(GameObject* go) {
    // Indexing again after a rename works because the old link is removed through the stored
    // nameBucket_, not through a bucket computed from the new name.
    if (go->nameIndexed_) UnindexName(go);
    const size_t b = NameBucket(go->name());
    go->nameBucket_ = b;
    go->sameBucketPrev_ = nullptr;
    go->sameBucketNext_ = nameBuckets_[b];
    if (go->sameBucketNext_) go->sameBucketNext_->sameBucketPrev_ = go;
    nameBuckets_[b] = go;
    go->nameIndexed_ = true;
}

void Scene::UnindexName(GameObject* go) {
    if (!go->nameIndexed_) return;
    // Without a predecessor the object heads its chain, so the bucket itself must move on to the
    // next one.
    if (go->sameBucketPrev_)
        go->sameBucketPrev_->sameBucketNext_ = go->sameBucketNext_;
    else
        nameBuckets_[go->nameBucket_] = go->sameBucketNext_;
    if (go->sameBucketNext_) go->sameBucketNext_->sameBucketPrev_ = go->sameBucketPrev_;
    go->sameBucketNext_ = go->sameBucketPrev_ = nullptr;
    go->nameIndexed_ = false;
}

GameObject* Scene::FirstInNameBucket(std::string_view name) const {
    return nameBuckets_[NameBucket(name)];
}

GameObject* Scene::FirstFromRoots(const std::function<GameObject*(GameObject*)>& fn) const {
    for (const auto& go : objects_)
        if (!go->transform()->parent() && !go->destroyRequested())
            if (GameObject* found = fn(go.get())) return found;
    return nullptr;
}

void Scene::EndBuild(GameObject* root) {
    // Builds nest: closing an inner one takes the depth from 2 to 1 and wakes nothing. Only the
    // outermost close walks its root, and a null root just closes the build.
    if (--buildDepth_ > 0 || !root) return;
    Walk(root, [&](GameObject* go) {
        if (!go->activeInHierarchy()) return;
        // Awake may attach components. The build is closed by now, so OnComponentAttached wakes
        // those itself, and meeting them again here does nothing, thanks to the flags in Wake and
        // Enable.
        for (size_t i = 0; i < go->components().size(); ++i) {
            Component* c = go->components()[i].get();
            if (!c->IsBehaviour() || c->destroyed_) continue;
            Wake(c);
            if (c->enabled_) Enable(c);
        }
    });
}

void Scene::OnComponentAttached(Component* c) {
    if (!c->IsBehaviour()) return;
    c->behaviourIndex_ = behaviours_.size();
    behaviours_.push_back(c);
    // Grows in step with behaviours_, as both share one index. Zero means no step is known to be
    // missing yet.
    skippedSteps_.push_back(0);
    if (building() || !c->gameObject()->activeInHierarchy()) return;
    // Awake reaches a disabled component too; only OnEnable waits for enabled_.
    Wake(c);
    if (c->enabled_) Enable(c);
}

void Scene::Wake(Component* c) {
    if (c->awoken_) return;
    // Flag and queue entry come before the call, so a re-entrant Wake does nothing, and a
    // component woken from inside this Awake is queued for Start after this one.
    c->awoken_ = true;
    pendingStart_.push_back(c);
    c->Awake();
}

void Scene::Enable(Component* c) {
    // enableNotified_ pairs the two notifications: no second OnEnable without an OnDisable
    // between, and no OnDisable without an earlier OnEnable.
    if (c->enableNotified_ || c->destroyed_) return;
    c->enableNotified_ = true;
    c->OnEnable();
}

void Scene::Disable(Component* c) {
    if (!c->enableNotified_) return;
    c->enableNotified_ = false;
    c->OnDisable();
}

void Scene::OnActivationChanged(GameObject* root, bool wasActiveInHierarchy) {
    const bool now = root->activeInHierarchy();
    // During a build nothing is delivered, since EndBuild wakes whatever is active by then.
    if (now == wasActiveInHierarchy || building()) return;
    Walk(root, [&](GameObject* go) {
        if (go != root && !go->activeSelf()) return;  // its subtree keeps its state
        // Returning above skips one object, but Walk still goes on to its children. Those active
        // themselves under an inactive parent are stopped here.
        if (now && !go->activeInHierarchy()) return;
        for (size_t i = 0; i < go->components().size(); ++i) {
            Component* c = go->components()[i].get();
            if (!c->IsBehaviour() || c->destroyed_) continue;
            if (now) {
                Wake(c);
                if (c->enabled_) Enable(c);
            } else {
                Disable(c);
                // Deactivating an object ends the routines its components host.
                routines_.StopAllOf(c->slot().get());
            }
        }
    });
}

void Scene::OnEnabledChanged(Component* c) {
    if (!c->IsBehaviour() || building() || !c->gameObject()->activeInHierarchy()) return;
    if (c->enabled_) {
        Wake(c);
        Enable(c);
    } else {
        Disable(c);
    }
}

void Scene::RequestDestroy(Object* obj, float delay) {
    // A negative delay counts as zero; a delay of 2 asked for at time 10 falls due at 12. Holding
    // the slot instead of the object lets the queue notice a target that has gone meanwhile.
    destroyQueue_.push_back({obj->slot(), Time::timeAsDouble() + (delay > 0 ? delay : 0)});
}

void Scene::ProcessDestroyQueue(double now) {
    // Index loop: OnDestroy handlers may queue more destroys.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        if (destroyQueue_[i].at > now) continue;
        // Target and slot are dealt with before the call, because a handler that queues another
        // destroy can reallocate the queue. The emptied slot marks the entry as done.
        Object* target = destroyQueue_[i].slot->target;
        destroyQueue_[i].slot.reset();
        if (target) DestroyNow(target);
    }
    // Also drops entries not yet due whose target is already gone.
    std::erase_if(destroyQueue_, [](const PendingDestroy& p) { return !p.slot || !p.slot->target; });
    CompactBehaviours();
}

void Scene::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj))
        DestroyObject(go);
    else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (dynamic_cast<Transform*>(c)) {
            spdlog::warn("a Transform cannot be destroyed on its own; destroying its object");
            DestroyObject(c->gameObject());
        } else {
            DestroyComponent(c);
        }
    }
}

void Scene::DestroyComponent(Component* c) {
    if (c->destroyed_) return;
    // OnDisable precedes OnDestroy, and destroyed_ is set between them so that OnDestroy cannot
    // enable the component again.
    Disable(c);
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    c->Invalidate();
    // behaviours_, pendingStart_ and startBatch_ hold raw pointers, so they must let go before the
    // erase below frees the component.
    DropBehaviour(c);
    ForgetPendingStart(c);
    auto& list = c->gameObject()->components_;
    std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
}

void Scene::DestroyObject(GameObject* root) {
    if (!root->slot()->target) return;
    std::vector<GameObject*> subtree;
    if (!spareSubtrees_.empty()) {
        subtree = std::move(spareSubtrees_.back());
        spareSubtrees_.pop_back();
    }
    Walk(root, [&](GameObject* go) { subtree.push_back(go); });
    // Two passes: OnDisable goes through the whole subtree before the first OnDestroy, and this
    // call frees no object until both are over.
    for (GameObject* go : subtree)
        for (auto& c : go->components_) Disable(c.get());
    for (GameObject* go : subtree)
        for (auto& c : go->components_) {
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            if (c->awoken_ && c->IsBehaviour()) c->OnDestroy();
        }
    // Only the root has a parent outside the subtree; the links inside it are cut in Release.
    root->transform()->DetachFromParent();
    for (GameObject* go : subtree) Release(go);
    // clear keeps the capacity, which is what makes handing the list back worthwhile.
    subtree.clear();
    spareSubtrees_.push_back(std::move(subtree));
}

void Scene::Release(GameObject* go) {
    for (auto& c : go->components_) {
        c->Invalidate();
        DropBehaviour(c.get());
        ForgetPendingStart(c.get());
    }
    go->Invalidate();
    UnindexName(go);
    // Swap-remove keeps removal O(1); object order carries no meaning.
    const size_t idx = go->sceneIndex_;
    // Holding the object here keeps it alive until the function ends. Removing index 2 of 5 moves
    // the object at 4 into its place and renumbers it.
    std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
    if (idx + 1 != objects_.size()) {
        objects_[idx] = std::move(objects_.back());
        objects_[idx]->sceneIndex_ = idx;
    }
    objects_.pop_back();
    // Links are cut before destruction, as relatives may already have been released.
    owned->transform()->children_.clear();
    owned->transform()->parent_ = nullptr;
}

void Scene::DestroyAllExceptKept() {
    // Roots are copied first because each destroy reorders objects_. Roots already awaiting
    // destruction are not listed and stay with the queue.
    std::vector<GameObject*> roots;
    GetRootObjects(roots);
    for (GameObject* r : roots)
        if (!r->keptAcrossLoads()) DestroyObject(r);
    CompactBehaviours();
}

void Scene::DestroyAll() {
    // Collected here rather than by GetRootObjects, which leaves out roots with a destroy request.
    std::vector<GameObject*> roots;
    for (const auto& go : objects_)
        if (!go->transform()->parent()) roots.push_back(go.get());
    for (GameObject* r : roots) DestroyObject(r);
    destroyQueue_.clear();
    CompactBehaviours();
}

void Scene::RunStarts() {
    // Start runs once, before the first update of a component that is active and enabled.
    // The batch is swapped out so that components created by a Start wait for the next pass.
    if (pendingStart_.empty()) return;
    startBatch_.swap(pendingStart_);
    for (size_t i = 0; i < startBatch_.size(); ++i) {
        Component* c = startBatch_[i];
        if (!c || c->started_) continue;  // destroyed meanwhile, or already started
        if (c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        } else {
            // Inactive or disabled for now, so it keeps waiting for a later pass.
            pendingStart_.push_back(c);
        }
    }
    startBatch_.clear();
}

template <class Fn>
void Scene::ForEachBehaviour(Fn&& fn) {
    // The count is fixed up front, so behaviours attached by fn are left to the next pass.
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = behaviours_[i];
        if (c && c->started_ && c->isActiveAndEnabled()) fn(c);
    }
}

template <class Fn>
void Scene::ForEachStep(std::uint8_t noStep, Fn&& fn) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i) {
        // Tested before the component is touched. The byte starts at zero, so a behaviour is
        // called until its own skippedSteps_ reports the step as absent, and is passed over from
        // then on.
        if (skippedSteps_[i] & noStep) continue;
        Component* c = behaviours_[i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        fn(c);
        // Still there (a step may destroy at once): remember a step it turned out not to have.
        if (behaviours_[i] == c) skippedSteps_[i] |= c->skippedSteps_ & noStep;
    }
}

void Scene::RunFixedUpdate() {
    ForEachStep(Component::kNoFixedUpdate, [](Component* c) { c->FixedUpdate(); });
}
void Scene::RunUpdate() {
    ForEachStep(Component::kNoUpdate, [](Component* c) { c->Update(); });
}
void Scene::RunLateUpdate() {
    ForEachStep(Component::kNoLateUpdate, [](Component* c) { c->LateUpdate(); });
}

void Scene::SendApplicationFocus(bool hasFocus) {
    ForEachBehaviour([hasFocus](Component* c) { c->OnApplicationFocus(hasFocus); });
}
void Scene::SendApplicationPause(bool paused) {
    ForEachBehaviour([paused](Component* c) { c->OnApplicationPause(paused); });
}

// A Transform is never listed; comparing the entry with c turns it away whatever its index holds.
void Scene::DropBehaviour(Component* c) {
    // Each behaviour knows its slot, so a destroy leaves a hole without a search.
    if (c->behaviourIndex_ >= behaviours_.size() || behaviours_[c->behaviourIndex_] != c) return;
    behaviours_[c->behaviourIndex_] = nullptr;
    ++behaviourHoles_;
}

void Scene::ForgetPendingStart(Component* c) {
    if (c->started_) return;
    std::erase(pendingStart_, c);
    // RunStarts may be walking this batch by index, so the entry is blanked, not erased.
    std::replace(startBatch_.begin(), startBatch_.end(), c, static_cast<Component*>(nullptr));
}

void Scene::CompactBehaviours() {
    // Compacts at 64 holes or at just over a quarter of the list: of 100 entries, 25 holes stay
    // and 26 trigger it.
    if (behaviourHoles_ < 64 && behaviourHoles_ * 4 < behaviours_.size() + 1) return;
    size_t w = 0;
    for (size_t r = 0; r < behaviours_.size(); ++r) {
        if (!behaviours_[r]) continue;
        // w never passes r, so no unread entry is overwritten and creation order survives. The new
        // index must be stored for DropBehaviour to find the entry.
        behaviours_[w] = behaviours_[r];
        skippedSteps_[w] = skippedSteps_[r];
        behaviours_[w]->behaviourIndex_ = w;
        ++w;
    }
    behaviours_.resize(w);
    skippedSteps_.resize(w);
    behaviourHoles_ = 0;
}

}  // namespace engine

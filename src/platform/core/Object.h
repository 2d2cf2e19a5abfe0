#pragma once
// Base of everything the scene owns, and the weak handle that every holder uses.
// A handle reads as none once its object is destroyed, so nothing can dangle.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/routine/ObjectSlot.h"

namespace engine {

class Object;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) {
        name_ = std::move(n);
        OnRenamed();
    }
    std::uint64_t GetInstanceID() const { return id_; }

    // Destroy at the end of the frame, or after `delay` seconds of game time.
    static void Destroy(Object* obj, float delay = 0.f);
    // Destroy now; only for code that owns the whole frame (tools, tests, teardown).
    static void DestroyImmediate(Object* obj);

    const std::shared_ptr<ObjectSlot>& slot() const { return slot_; }
    bool destroyRequested() const { return destroyRequested_; }

protected:
    // Called when the object is torn down; clears the slot so handles read none.
    void Invalidate() { slot_->target = nullptr; }
    // After setName: what indexes objects by name follows.
    virtual void OnRenamed() {}
    friend class Scene;

private:
    std::string name_;
    std::uint64_t id_;
    std::shared_ptr<ObjectSlot> slot_;
    bool destroyRequested_ = false;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : slot_(p ? p->slot() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.get()) {}

    T* get() const { return slot_ && slot_->target ? static_cast<T*>(slot_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { slot_.reset(); }

private:
    std::shared_ptr<ObjectSlot> slot_;
};

template <class T>
Ref<T> MakeRef(T* p) {
    return Ref<T>(p);
}

}  // namespace engine

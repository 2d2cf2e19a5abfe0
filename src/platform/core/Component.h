#pragma once
// A behaviour attached to a GameObject. The engine calls the lifecycle hooks in
// the frame order written down in Engine.cpp and docs/ARCHITECTURE.md.
#include <any>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Reflector;

// Declares the serialized type name of a component class, and an identity of the class that
// GetComponent compares for a final class in place of a dynamic_cast (whose failures compare
// the mangled names of every base, character by character).
#define PM_COMPONENT(ClassName)                               \
public:                                                       \
    static constexpr std::string_view kTypeName = #ClassName; \
    using PmComponentClass = ClassName;                       \
    std::string_view TypeName() const override {              \
        return kTypeName;                                     \
    }                                                         \
    static const void* StaticTypeId() {                       \
        static const char id = 0;                             \
        return &id;                                           \
    }                                                         \
    const void* TypeId() const override {                     \
        return StaticTypeId();                                \
    }                                                         \
                                                              \
private:

template <class T>
concept DeclaresItsClass = requires {
    typename T::PmComponentClass;
}
&&std::is_same_v<typename T::PmComponentClass, T>;

class Component : public Object {
public:
    ~Component() override;

    virtual std::string_view TypeName() const = 0;
    virtual const void* TypeId() const = 0;
    // Whether `c` is a T. A final class that declares itself is known by its identity alone.
    template <class T>
    static T* As(Component* c) {
        if constexpr (std::is_final_v<T> && DeclaresItsClass<T>)
            return c->TypeId() == T::StaticTypeId() ? static_cast<T*>(c) : nullptr;
        else
            return dynamic_cast<T*>(c);
    }
    // Serializable fields; one function serves prefab loading, dumping and scripting.
    virtual void Reflect(Reflector&) {}
    // By-name messages (SendMessage). Return true when the name was handled.
    virtual bool OnMessage(std::string_view /*name*/, const std::any& /*arg*/) { return false; }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Routines run on game time and end with this component or its object's deactivation.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The steps a component does not override tell the scene so the first time they run, and the
    // scene calls them no more: an override must never call these base versions.
    virtual void FixedUpdate() { skippedSteps_ |= kNoFixedUpdate; }
    virtual void Update() { skippedSteps_ |= kNoUpdate; }
    virtual void LateUpdate() { skippedSteps_ |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The app lost or regained focus (a window in the background, a phone call).
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    // The app went to the background (minimised) or came back.
    virtual void OnApplicationPause(bool /*paused*/) {}

    // Behaviours take part in the per-frame hooks; the Transform does not.
    virtual bool IsBehaviour() const { return true; }

private:
    friend class GameObject;
    friend class Scene;
    static constexpr std::uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
    GameObject* gameObject_ = nullptr;
    std::uint8_t skippedSteps_ = 0;  // the base steps that ran: this component has none of its own
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable was delivered and OnDisable is still due
    bool destroyed_ = false;
    size_t behaviourIndex_ = static_cast<size_t>(-1);  // slot in the scene's behaviour list
};

}  // namespace engine

// GetComponent's body needs the complete GameObject type.
#include "platform/core/GameObject.h"

template <class T>
T* engine::Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

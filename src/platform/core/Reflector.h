#pragma once
// Visits the serializable fields of a component or a named root. The same
// Reflect() function reads fields from JSON (prefabs, scripted `set`) and
// writes them to JSON (dumps). References to other objects are written as paths
// relative to the object being built or dumped.
#include <spdlog/spdlog.h>
#include <concepts>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/JsonTypes.h"
#include "platform/core/Object.h"

namespace engine {

template <class T>
struct IsFloatVector : std::false_type {};
template <class F>
struct IsFloatVector<std::vector<F>> : std::is_floating_point<F> {};

class GameObject;
class Component;

class Reflector {
public:
    // Read fills fields from JSON, Write dumps them, Invoke runs one registered
    // method (the driver's `call`): the JSON is {"method": name, "args": [...]}
    // and receives "result" (and "found": true) when a method of that name ran.
    enum class Mode { Read, Write, Invoke };
    using MethodFn = std::function<nlohmann::json(const nlohmann::json& args)>;
    // `root` anchors relative reference paths; `context` names the source in logs.
    Reflector(nlohmann::json& json, Mode mode, GameObject* root = nullptr, std::string context = {});
    // Reads fields from JSON it never changes (prefabs are read in place, never copied).
    Reflector(const nlohmann::json& json, GameObject* root, std::string context);

    bool reading() const { return mode_ == Mode::Read; }
    bool writing() const { return mode_ == Mode::Write; }
    bool invoking() const { return mode_ == Mode::Invoke; }
    // The JSON being written (dumps, method results). Reading code uses input().
    nlohmann::json& json();
    const nlohmann::json& input() const { return *in_; }
    // Number of fields that failed to read (wrong type); each was logged.
    int errors() const { return errors_; }

    template <class T>
    void Field(std::string_view name, T& value);
    void Field(std::string_view name, Ref<GameObject>& value);
    template <class C>
    requires std::derived_from<C, Component>
    void Field(std::string_view name, Ref<C>& value);
    template <class C>
    void Field(std::string_view name, std::vector<Ref<C>>& values);
    // Counts a field read as failed and logs why, for a value of the right type that its
    // owner refuses (out of its range, say); the field keeps its value.
    void Refuse(std::string_view name, const std::string& why);
    // An operation the automation driver may call by name with JSON arguments
    // (an array); it does nothing unless this reflector is invoking that name.
    void Method(std::string_view name, const MethodFn& fn);

private:
    bool Has(std::string_view name) const;
    const nlohmann::json& At(std::string_view name) const;
    void Fail(std::string_view name, const std::exception& e);
    GameObject* ResolveObject(const nlohmann::json& path);
    Component* ResolveComponent(const nlohmann::json& path, std::string_view typeName,
                                bool (*is)(Component*));
    nlohmann::json PathOf(const GameObject* go, const Component* c) const;
    template <class C>
    void ReadOne(const nlohmann::json& j, Ref<C>& value);
    template <class C>
    nlohmann::json WriteOne(const Ref<C>& value) const;

    nlohmann::json* out_;       // null when reading JSON that must stay as it is
    const nlohmann::json* in_;  // what Read mode reads; the same JSON as out_ when there is one
    Mode mode_;
    GameObject* root_;
    std::string context_;
    int errors_ = 0;
};

template <class T>
void Reflector::Field(std::string_view name, T& value) {
    if (invoking()) return;
    const std::string key(name);
    if (writing()) {
        if constexpr (std::is_floating_point_v<T>) {
            (*out_)[key] = CleanFloat(value);
        } else if constexpr (IsFloatVector<T>::value) {
            nlohmann::json arr = nlohmann::json::array();
            for (auto f : value) arr.push_back(CleanFloat(f));
            (*out_)[key] = std::move(arr);
        } else {
            (*out_)[key] = value;
        }
        return;
    }
    if (!Has(name)) return;
    try {
        value = At(name).template get<T>();
    } catch (const std::exception& e) {
        Fail(name, e);
    }
}

template <class C>
void Reflector::ReadOne(const nlohmann::json& j, Ref<C>& value) {
    if (j.is_null()) {
        value = nullptr;
        return;
    }
    // A base class (Graphic, say) has no type name of its own: any component of that kind matches.
    std::string_view typeName;
    if constexpr (requires { C::kTypeName; }) typeName = C::kTypeName;
    Component* c = ResolveComponent(j, typeName, [](Component* x) { return dynamic_cast<C*>(x) != nullptr; });
    value = Ref<C>(dynamic_cast<C*>(c));
}

template <class C>
nlohmann::json Reflector::WriteOne(const Ref<C>& value) const {
    C* c = value.get();
    if (!c) return nullptr;
    return PathOf(c->gameObject(), c);
}

template <class C>
requires std::derived_from<C, Component>
void Reflector::Field(std::string_view name, Ref<C>& value) {
    if (invoking()) return;
    if (writing()) {
        (*out_)[std::string(name)] = WriteOne(value);
        return;
    }
    if (Has(name)) ReadOne(At(name), value);
}

template <class C>
void Reflector::Field(std::string_view name, std::vector<Ref<C>>& values) {
    if (invoking()) return;
    if (writing()) {
        nlohmann::json arr = nlohmann::json::array();
        for (auto& v : values) {
            if constexpr (std::is_same_v<C, GameObject>)
                arr.push_back(v ? PathOf(v.get(), nullptr) : nlohmann::json(nullptr));
            else
                arr.push_back(WriteOne(v));
        }
        (*out_)[std::string(name)] = std::move(arr);
        return;
    }
    if (!Has(name)) return;
    const auto& arr = At(name);
    if (!arr.is_array()) {
        Fail(name, std::runtime_error("expected an array of references"));
        return;
    }
    values.clear();
    for (const auto& j : arr) {
        Ref<C> r;
        if constexpr (std::is_same_v<C, GameObject>)
            r = j.is_null() ? nullptr : ResolveObject(j);
        else
            ReadOne(j, r);
        values.push_back(r);
    }
}

}  // namespace engine

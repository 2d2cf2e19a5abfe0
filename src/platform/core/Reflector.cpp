/*
 * Carries the parts of field reading, writing and method calls that need no template; the mode
 * decides which branch a call takes. References travel as path text: PathOf builds it when
 * writing, and ResolveObject and ResolveComponent turn it back into pointers when reading.
 * Relative paths start at root_ on both sides, so they read back against a root with the same tree
 * below it. Fail counts and logs a problem without throwing, so later fields are still visited.
 */
#include "platform/core/Reflector.h"

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"

namespace engine {

Reflector::Reflector(nlohmann::json& json, Mode mode, GameObject* root, std::string context)
    : out_(&json), in_(&json), mode_(mode), root_(root), context_(std::move(context)) {
    // Fields are stored by key, so a dump needs an object; in Read and Invoke mode the JSON is
    // left as it came.
    if (writing() && !json.is_object()) json = nlohmann::json::object();
}

Reflector::Reflector(const nlohmann::json& json, GameObject* root, std::string context)
    : out_(nullptr), in_(&json), mode_(Mode::Read), root_(root), context_(std::move(context)) {}

nlohmann::json& Reflector::json() {
    PM_ASSERT(out_ != nullptr, "json() on a reflector reading JSON it must not change; use input()");
    // Release builds hand out the input itself rather than crash; reading code never writes to it.
    return out_ ? *out_ : const_cast<nlohmann::json&>(*in_);
}

bool Reflector::Has(std::string_view name) const {
    return in_->is_object() && in_->contains(std::string(name));
}

const nlohmann::json& Reflector::At(std::string_view name) const {
    return in_->at(std::string(name));
}

void Reflector::Fail(std::string_view name, const std::exception& e) {
    ++errors_;
    spdlog::warn("{}: field '{}' keeps its value: {}", context_.empty() ? "reflect" : context_, name,
                 e.what());
}

void Reflector::Refuse(std::string_view name, const std::string& why) {
    Fail(name, std::runtime_error(why));
}

void Reflector::Method(std::string_view name, const MethodFn& fn) {
    // Testing invoking() first matters: out_ is null for a reflector on const JSON, which is
    // always in Read mode.
    if (!invoking() || !out_->is_object() || out_->value("method", std::string()) != name) return;
    static const nlohmann::json kNoArgs = nlohmann::json::array();
    const auto it = out_->find("args");
    (*out_)["result"] = fn(it != out_->end() ? *it : kNoArgs);
    (*out_)["found"] = true;
}

void Reflector::Field(std::string_view name, Ref<GameObject>& value) {
    if (invoking()) return;
    if (writing()) {
        (*out_)[std::string(name)] = value ? PathOf(value.get(), nullptr) : nlohmann::json(nullptr);
        return;
    }
    if (!Has(name)) return;
    const auto& j = At(name);
    value = j.is_null() ? nullptr : ResolveObject(j);
}

// Paths: "." is the root itself, "A/B" a descendant of the root, "/A/B" an
// absolute path from a scene root; ":Type" after the path names a component.
GameObject* Reflector::ResolveObject(const nlohmann::json& j) {
    if (!j.is_string()) {
        Fail("reference", std::runtime_error("a reference must be a path text, got " + j.dump()));
        return nullptr;
    }
    std::string path = j.get<std::string>();
    // Only the object part is looked up here: "A/B:Door" becomes "A/B", and ResolveComponent reads
    // the type from the full text.
    if (auto colon = path.find(':'); colon != std::string::npos) path.resize(colon);
    GameObject* found = nullptr;
    if (!path.empty() && path[0] == '/') {
        // Find sees active objects only, so an absolute path to an inactive one gives none.
        found = GameObject::Find(std::string_view(path).substr(1));
    } else if (root_) {
        if (path.empty() || path == ".")
            found = root_;
        else if (Transform* t = root_->transform()->Find(path))
            found = t->gameObject();
    }
    if (!found) spdlog::warn("{}: reference '{}' names no object", context_, path);
    return found;
}

Component* Reflector::ResolveComponent(const nlohmann::json& j, std::string_view typeName,
                                       bool (*is)(Component*)) {
    GameObject* go = ResolveObject(j);
    if (!go) return nullptr;
    // Safe to read as text, since ResolveObject returns an object only for a string.
    const std::string path = j.get<std::string>();
    const auto colon = path.find(':');
    const std::string_view wanted =
        colon == std::string::npos ? typeName : std::string_view(path).substr(colon + 1);
    // With ":Type" the name must match and the cast test must pass; without it, the first
    // component that passes the test is taken.
    for (const auto& c : go->components())
        if ((c->TypeName() == wanted || colon == std::string::npos) && is(c.get())) return c.get();
    spdlog::warn("{}: '{}' has no {} component", context_, path, wanted);
    return nullptr;
}

nlohmann::json Reflector::PathOf(const GameObject* go, const Component* c) const {
    std::string path;
    if (root_ && go->transform()->IsChildOf(root_->transform())) {
        if (go == root_) {
            path = ".";
        } else {
            // Climbs from the object and puts each parent's name in front: "B" becomes "A/B". The
            // root's own name is left out, as Find on the root's transform starts below it.
            for (const Transform* t = go->transform(); t != root_->transform(); t = t->parent())
                path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
        }
    } else {
        // The leading slash makes ResolveObject search the scene instead of below the root.
        path = "/" + go->transform()->HierarchyPath();
    }
    if (c) path += ":" + std::string(c->TypeName());
    return path;
}

}  // namespace engine

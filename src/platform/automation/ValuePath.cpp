#include "platform/automation/ValuePath.h"

#include <stdexcept>
#include <variant>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/resources/NamedRoots.h"
#include "platform/resources/Prefab.h"

namespace engine {

namespace {
struct Step {
    enum Kind { Field, Index, Key } kind;
    std::string name;
    size_t index = 0;
};

struct Parsed {
    enum Base { Root, Object, ComponentOf } base;
    std::string root;       // root name or object path
    std::string component;  // for ComponentOf
    std::vector<Step> steps;
};

[[noreturn]] void Fail(const std::string& msg) {
    throw std::runtime_error(msg);
}

std::vector<Step> ParseSteps(const std::string& path, size_t pos) {
    std::vector<Step> steps;
    while (pos < path.size()) {
        if (path[pos] == '.') {
            size_t end = path.find_first_of(".[", pos + 1);
            if (end == std::string::npos) end = path.size();
            if (end == pos + 1) Fail("empty field name in " + path);
            steps.push_back({Step::Field, path.substr(pos + 1, end - pos - 1)});
            pos = end;
        } else if (path[pos] == '[') {
            const size_t close = path.find(']', pos);
            if (close == std::string::npos) Fail("missing ] in " + path);
            std::string inner = path.substr(pos + 1, close - pos - 1);
            if (inner.size() >= 2 && inner.front() == '"' && inner.back() == '"')
                steps.push_back({Step::Key, inner.substr(1, inner.size() - 2)});
            else {
                if (inner.empty() || inner.find_first_not_of("0123456789") != std::string::npos)
                    Fail("bad index [" + inner + "] in " + path);
                steps.push_back({Step::Index, "", std::stoul(inner)});
            }
            pos = close + 1;
        } else {
            Fail("unexpected '" + std::string(1, path[pos]) + "' in " + path);
        }
    }
    return steps;
}

Parsed Parse(const std::string& path) {
    Parsed p;
    if (const size_t colon = path.find(':'); colon != std::string::npos) {
        p.base = Parsed::ComponentOf;
        p.root = path.substr(0, colon);
        size_t end = path.find_first_of(".[", colon + 1);
        if (end == std::string::npos) end = path.size();
        p.component = path.substr(colon + 1, end - colon - 1);
        p.steps = ParseSteps(path, end);
        return p;
    }
    size_t end = path.find_first_of(".[");
    if (end == std::string::npos) end = path.size();
    p.root = path.substr(0, end);
    p.base = NamedRoots::Has(p.root) ? Parsed::Root : Parsed::Object;
    p.steps = ParseSteps(path, end);
    return p;
}

GameObject* FindObject(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    if (!go) Fail("no active object '" + path + "'");
    return go;
}

Component* FindComponent(const Parsed& p) {
    GameObject* go = FindObject(p.root);
    Component* c = go->GetComponentByTypeName(p.component);
    if (!c) Fail("'" + p.root + "' has no " + p.component + " component");
    return c;
}

nlohmann::json BaseValue(const Parsed& p) {
    switch (p.base) {
        case Parsed::Root:
            return *NamedRoots::Dump(p.root);
        case Parsed::ComponentOf: {
            Component* c = FindComponent(p);
            return DumpComponent(*c, c->gameObject());
        }
        case Parsed::Object:
            return DumpObject(*FindObject(p.root));
    }
    return nullptr;
}

// Walks `steps` from `v`; ".size" gives the length of a list or map that has no "size" member.
const nlohmann::json& Walk(const nlohmann::json& v, const std::vector<Step>& steps, size_t count,
                           nlohmann::json& scratch, const std::string& path) {
    const nlohmann::json* cur = &v;
    for (size_t i = 0; i < count; ++i) {
        const Step& s = steps[i];
        if (s.kind == Step::Field) {
            if (cur->is_object() && cur->contains(s.name)) {
                cur = &(*cur)[s.name];
            } else if (s.name == "size" && (cur->is_array() || cur->is_object() || cur->is_string())) {
                scratch = cur->is_string() ? cur->get<std::string>().size() : cur->size();
                cur = &scratch;
            } else {
                Fail(path + ": no field '" + s.name + "'");
            }
        } else if (s.kind == Step::Index) {
            if (!cur->is_array() || s.index >= cur->size())
                Fail(path + ": index " + std::to_string(s.index) + " is out of range");
            cur = &(*cur)[s.index];
        } else {
            if (!cur->is_object() || !cur->contains(s.name)) Fail(path + ": no entry \"" + s.name + "\"");
            cur = &(*cur)[s.name];
        }
    }
    return *cur;
}

nlohmann::json& WalkMutable(nlohmann::json& v, const std::vector<Step>& steps, size_t from,
                            const std::string& path) {
    nlohmann::json* cur = &v;
    for (size_t i = from; i < steps.size(); ++i) {
        const Step& s = steps[i];
        if (s.kind == Step::Index) {
            if (!cur->is_array() || s.index >= cur->size()) Fail(path + ": index out of range");
            cur = &(*cur)[s.index];
        } else {
            if (!cur->is_object()) Fail(path + ": '" + s.name + "' is not inside a record or map");
            cur = &(*cur)[s.name];
        }
    }
    return *cur;
}
}  // namespace

nlohmann::json ValuePath::Read(const std::string& path) {
    const Parsed p = Parse(path);
    const nlohmann::json base = BaseValue(p);
    nlohmann::json scratch;
    return Walk(base, p.steps, p.steps.size(), scratch, path);
}

nlohmann::json ValuePath::Dump(const std::string& path) {
    return Read(path);
}

void ValuePath::Write(const std::string& path, const nlohmann::json& value) {
    const Parsed p = Parse(path);
    if (p.steps.empty() || p.steps[0].kind != Step::Field) Fail(path + ": name a field to set");
    const std::string& field = p.steps[0].name;
    if (p.base == Parsed::Object) {
        if (field != "active" || p.steps.size() != 1 || !value.is_boolean())
            Fail(path + ": only 'active' (true/false) can be set on an object; name a component");
        FindObject(p.root)->SetActive(value.get<bool>());
        return;
    }
    nlohmann::json base = BaseValue(p);
    if (!base.contains(field)) Fail(path + ": no field '" + field + "'");
    nlohmann::json top = base[field];
    WalkMutable(top, p.steps, 1, path) = value;
    const nlohmann::json patch = {{field, top}};
    bool ok = true;
    if (p.base == Parsed::Root) {
        ok = NamedRoots::Apply(p.root, patch);
    } else {
        Component* c = FindComponent(p);
        ok = ApplyFields(*c, patch, c->gameObject(), "script") == 0;
    }
    if (!ok) Fail(path + ": the value " + value.dump() + " does not fit the field");
}

}  // namespace engine

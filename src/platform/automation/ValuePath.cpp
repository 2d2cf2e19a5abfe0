/*
 * Resolves a text path to a value, a field to set or a method to call in the running game. Parse
 * splits the path into a head and steps; Walker then follows the steps through a JSON snapshot of
 * a root, object or component, taking a new snapshot whenever a step crosses a reference or names
 * a component. Read returns the JSON reached. Write and Call stop one step short and use the
 * walker's live target, because the snapshot is a copy and changing it would not touch the game.
 * Errors are thrown as std::runtime_error.
 */
#include "platform/automation/ValuePath.h"

#include <stdexcept>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Scene.h"
#include "platform/resources/NamedRoots.h"
#include "platform/resources/Prefab.h"

namespace engine {

namespace {
// One move along a path. Index steps use index and leave name empty; the other kinds carry their
// field, key or component type in name.
struct Step {
    enum Kind { Field, Index, Key, ComponentOf } kind;
    std::string name;
    size_t index = 0;
};

struct Parsed {
    bool isRoot = false;
    std::string head;  // root name or object path
    std::vector<Step> steps;
};

[[noreturn]] void Fail(const std::string& msg) {
    throw std::runtime_error(msg);
}

// Returns the path's length when no delimiter follows, so callers can use the result as an end
// position without a special case. A slash is not a delimiter, so "Canvas/HUD" stays whole.
size_t NameEnd(const std::string& path, size_t from) {
    const size_t end = path.find_first_of(".[:", from);
    return end == std::string::npos ? path.size() : end;
}

// Expects pos at the '[' and leaves it just past the ']'. The first ']' closes the step, so a key
// cannot contain one.
Step ParseBracket(const std::string& path, size_t& pos) {
    const size_t close = path.find(']', pos);
    if (close == std::string::npos) Fail("missing ] in " + path);
    std::string inner = path.substr(pos + 1, close - pos - 1);
    pos = close + 1;
    if (inner.size() >= 2 && inner.front() == '"' && inner.back() == '"')
        return {Step::Key, inner.substr(1, inner.size() - 2)};
    // Nine digits is the limit because 999999999 fits even a 32-bit unsigned long, so stoul cannot
    // overflow.
    if (inner.empty() || inner.size() > 9 || inner.find_first_not_of("0123456789") != std::string::npos)
        Fail("bad index [" + inner + "] in " + path);
    return {Step::Index, "", std::stoul(inner)};
}

std::vector<Step> ParseSteps(const std::string& path, size_t pos) {
    std::vector<Step> steps;
    while (pos < path.size()) {
        const char c = path[pos];
        if (c == '[') {
            steps.push_back(ParseBracket(path, pos));
            continue;
        }
        if (c != '.' && c != ':') Fail("unexpected '" + std::string(1, c) + "' in " + path);
        const size_t end = NameEnd(path, pos + 1);
        // Catches a trailing or doubled delimiter: in "Gate..x" the name after the first dot has
        // no characters.
        if (end == pos + 1)
            Fail(std::string(c == '.' ? "empty field name" : "empty component type") + " in " + path);
        steps.push_back({c == '.' ? Step::Field : Step::ComponentOf, path.substr(pos + 1, end - pos - 1)});
        pos = end;
    }
    return steps;
}

Parsed Parse(const std::string& path) {
    Parsed p;
    const size_t first = NameEnd(path, 0);
    if (first == 0) Fail("a path starts with a root or an object name: " + path);
    // A registered root wins over an object whose path begins with the same name.
    if (NamedRoots::Has(path.substr(0, first))) {
        p.isRoot = true;
        p.head = path.substr(0, first);
        p.steps = ParseSteps(path, first);
        return p;
    }
    // An object path runs to its component (names may hold dots), or to the first field.
    const size_t colon = path.find(':');
    // With "Box.001:Door.open" the colon ends the head at "Box.001", leaving a component step and
    // a field step. In "Box.001.active", with no colon, the head is just "Box" and "001" becomes a
    // field.
    const size_t end = colon != std::string::npos ? colon : path.find_first_of(".[");
    p.head = path.substr(0, end == std::string::npos ? path.size() : end);
    p.steps = ParseSteps(path, p.head.size());
    return p;
}

// What a path has reached that lives in the game: a root, an object or a component.
struct Target {
    // The kind tells which members count: root for Root, go for Object, and both go and component
    // for ComponentOf.
    enum Kind { Root, Object, ComponentOf } kind = Root;
    std::string root;
    GameObject* go = nullptr;
    Component* component = nullptr;
};

// "/A/B" from a scene root, or "A/B" (and ".") below `base`; inactive objects count.
GameObject* ResolveObjectPath(const std::string& path, GameObject* base) {
    if (path.empty() || path[0] != '/') {
        // A relative reference needs an object to start from. Directly under a root there is none,
        // so only references starting with '/' resolve there.
        if (!base) return nullptr;
        if (path.empty() || path == ".") return base;
        Transform* t = base->transform()->Find(path);
        return t ? t->gameObject() : nullptr;
    }
    const std::string_view rest = std::string_view(path).substr(1);
    const size_t slash = rest.find('/');
    const std::string_view rootName = rest.substr(0, slash);
    std::vector<GameObject*> roots;
    if (Scene* s = Scene::Current()) s->GetRootObjects(roots);
    GameObject* found = nullptr;
    for (GameObject* r : roots) {
        if (r->name() != rootName) continue;
        GameObject* go = r;
        if (slash != std::string_view::npos) {
            Transform* t = r->transform()->Find(rest.substr(slash + 1));
            go = t ? t->gameObject() : nullptr;
        }
        // Several scene roots may share a name. The first match is kept unless it is inactive and
        // a later one is active in the hierarchy.
        if (go && (!found || (go->activeInHierarchy() && !found->activeInHierarchy()))) found = go;
    }
    return found;
}

Component* ComponentOn(GameObject& go, std::string_view type, const std::string& path) {
    Component* c = go.GetComponentByTypeName(type);
    if (!c) Fail(path + ": '" + go.name() + "' has no " + std::string(type) + " component");
    return c;
}

// Walks a parsed path, keeping the last live target and the JSON reached inside it.
class Walker {
public:
    // The walker keeps references to both arguments, so the parsed path and its text must outlive
    // it. FindAny is used so that inactive objects can be reached too.
    Walker(const Parsed& p, const std::string& path) : p_(p), path_(path) {
        if (p.isRoot) {
            live_.root = p.head;
        } else {
            live_.kind = Target::Object;
            live_.go = GameObject::FindAny(p.head);
            if (!live_.go) Fail("no object '" + p.head + "'");
        }
        Load(0);
    }

    // Takes steps [next, count).
    void Walk(size_t count) {
        // Continues from where the last call stopped. Take relies on next_ being the index of the
        // step it is given.
        for (; next_ < count; ++next_) Take(p_.steps[next_]);
    }
    // When the value reached is a reference and the next step goes inside it, enters it.
    void EnterReferenceBefore(size_t i) {
        // When i equals from_, no step has been taken inside the live target yet, so the current
        // value is the whole snapshot and not a reference.
        if (i <= from_ || !cur_->is_string()) return;
        const Step& s = p_.steps[i];
        if (s.kind == Step::Field && s.name == "size") return;  // a text's length
        const std::string ref = cur_->get<std::string>();
        const size_t colon = ref.find(':');
        GameObject* go = ResolveObjectPath(ref.substr(0, colon), live_.go);
        // A text that names no object is left as it is, and the step that follows then reports the
        // failure.
        if (!go) return;
        live_ = {};
        live_.go = go;
        live_.kind = Target::Object;
        // A reference with a type, such as "/Gate:DefenseGate", leads straight into that
        // component; without one it leads to the object.
        if (colon != std::string::npos) {
            live_.kind = Target::ComponentOf;
            live_.component = ComponentOn(*go, std::string_view(ref).substr(colon + 1), path_);
        }
        // Step i becomes the first step inside the new target, which Write and Call later read
        // through from().
        Load(i);
    }

    const Target& live() const { return live_; }
    // Index of the first step inside the live target.
    size_t from() const { return from_; }
    const nlohmann::json& value() const { return *cur_; }
    // The live target's whole JSON.
    const nlohmann::json& liveValue() const { return liveJson_; }

private:
    // Replaces the snapshot and points cur_ at its top, since a pointer into the old one would no
    // longer be valid. Parse has already confirmed that a root exists, so its dump is dereferenced
    // directly.
    void Load(size_t from) {
        from_ = from;
        switch (live_.kind) {
            case Target::Root:
                liveJson_ = *NamedRoots::Dump(live_.root);
                break;
            case Target::Object: {
                // The subtree only when the path ends here or walks into the children.
                const bool children = from >= p_.steps.size() || p_.steps[from].name == "children";
                liveJson_ = DumpObject(*live_.go, children);
                break;
            }
            case Target::ComponentOf:
                liveJson_ = DumpComponent(*live_.component, live_.go);
                break;
        }
        cur_ = &liveJson_;
    }

    void Take(const Step& s) {
        // Component steps are handled before any reference is entered, because EnterComponent has
        // to see the reference text itself to find the object.
        if (s.kind == Step::ComponentOf) return EnterComponent(s);
        EnterReferenceBefore(next_);
        if (s.kind == Step::Field) {
            // A real field called "size" takes precedence over the computed length. The contains
            // check is also required, because operator[] on a const JSON object must not be given
            // a missing key.
            if (cur_->is_object() && cur_->contains(s.name)) {
                cur_ = &(*cur_)[s.name];
            } else if (s.name == "size" && (cur_->is_array() || cur_->is_object() || cur_->is_string())) {
                // The length exists nowhere in the snapshot, so it is stored in scratch_ to give
                // cur_ something to point at.
                scratch_ = cur_->is_string() ? cur_->get_ref<const std::string&>().size() : cur_->size();
                cur_ = &scratch_;
            } else {
                Fail(path_ + ": no field '" + s.name + "'");
            }
        } else if (s.kind == Step::Index) {
            if (!cur_->is_array() || s.index >= cur_->size())
                Fail(path_ + ": index " + std::to_string(s.index) + " is out of range");
            cur_ = &(*cur_)[s.index];
        } else {
            if (!cur_->is_object() || !cur_->contains(s.name)) Fail(path_ + ": no entry \"" + s.name + "\"");
            cur_ = &(*cur_)[s.name];
        }
    }

    void EnterComponent(const Step& s) {
        // If steps were taken since the last Load, the current value must be a reference, and any
        // type in it is dropped: "/Gate:Door" followed by ":Lock" gives Lock on Gate. Otherwise
        // the step applies to the live object itself, or to the object that owns the live
        // component.
        if (next_ > from_) {
            // A component of the object a reference names.
            if (!cur_->is_string()) Fail(path_ + ": ':" + s.name + "' follows a value that names no object");
            const std::string ref = cur_->get<std::string>();
            GameObject* go = ResolveObjectPath(ref.substr(0, ref.find(':')), live_.go);
            if (!go) Fail(path_ + ": the reference '" + ref + "' names no object");
            live_.go = go;
        } else if (live_.kind == Target::Root) {
            Fail(path_ + ": the root " + live_.root + " is not an object");
        }
        live_.kind = Target::ComponentOf;
        live_.component = ComponentOn(*live_.go, s.name, path_);
        // The component step is used up here, so the new target starts at the step after it.
        Load(next_ + 1);
    }

    const Parsed& p_;
    const std::string& path_;
    Target live_;
    nlohmann::json liveJson_;
    // Points into liveJson_ or scratch_ and owns nothing, so a value taken from it has to be
    // copied before the next Load.
    const nlohmann::json* cur_ = nullptr;
    nlohmann::json scratch_;
    size_t from_ = 0;
    size_t next_ = 0;
};

// Follows the steps through an editable copy. Lists must already hold the index, but a missing
// name in a record or map is added as null by operator[], so a write can propose a new entry and
// the apply step decides whether it fits.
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

// An object has one writable field, and it goes through SetActive instead of a JSON patch.
void WriteObjectField(GameObject& go, const std::vector<Step>& rest, const nlohmann::json& value,
                      const std::string& path) {
    if (rest.size() != 1 || rest[0].name != "active" || !value.is_boolean())
        Fail(path + ": only 'active' (true/false) can be set on an object; name a component");
    go.SetActive(value.get<bool>());
}

std::optional<nlohmann::json> InvokeComponent(Component& c, const std::string& method,
                                              const nlohmann::json& args) {
    // The request carries data both ways: the method and arguments go in, and after Reflect the
    // "found" and "result" entries are read back from it.
    nlohmann::json request = {{"method", method}, {"args", args}};
    Reflector r(request, Reflector::Mode::Invoke, c.gameObject(), std::string(c.TypeName()));
    c.Reflect(r);
    if (!request.value("found", false)) return std::nullopt;
    // If no result was stored, operator[] yields null, so a method that ran without a result still
    // differs from the nullopt of an unknown one.
    return request["result"];
}
}  // namespace

// The value is copied out before the walker is destroyed. A reference in last place stays text,
// because it takes a further step to enter it.
nlohmann::json ValuePath::Read(const std::string& path) {
    const Parsed p = Parse(path);
    Walker w(p, path);
    w.Walk(p.steps.size());
    return w.value();
}

nlohmann::json ValuePath::Dump(const std::string& path) {
    return Read(path);
}

// Writes by copying the target's top-level field, editing the copy and applying it whole. For
// Root.Items[2].Count set to 5, with no reference on the way, rest is Items, [2], Count; the list
// is copied, Count of item 2 becomes 5, and the patch is {"Items": [...]}.
void ValuePath::Write(const std::string& path, const nlohmann::json& value) {
    const Parsed p = Parse(path);
    const size_t n = p.steps.size();
    if (n == 0 || p.steps.back().kind == Step::ComponentOf) Fail(path + ": name a field to set");
    Walker w(p, path);
    w.Walk(n - 1);
    // The value before the last step may be a reference. Entering it makes the write land on the
    // object or component it names instead of on the text, and it must happen before live() and
    // from() are used.
    w.EnterReferenceBefore(n - 1);
    const Target& t = w.live();
    // Only the steps inside the live target remain. At least one does, because the last step has
    // not been taken and from() is at most n - 1.
    const std::vector<Step> rest(p.steps.begin() + static_cast<long>(w.from()), p.steps.end());
    if (t.kind == Target::Object) return WriteObjectField(*t.go, rest, value, path);
    if (rest[0].kind != Step::Field) Fail(path + ": name a field to set");
    const std::string& field = rest[0].name;
    if (!w.liveValue().contains(field)) Fail(path + ": no field '" + field + "'");
    nlohmann::json top = w.liveValue()[field];
    // Starts at 1 because rest[0] already chose the field copied into top; with a single step the
    // whole field is replaced.
    WalkMutable(top, rest, 1, path) = value;
    const nlohmann::json patch = {{field, top}};
    // The two calls report differently: Apply gives a truth value, while ApplyFields counts as
    // successful when it returns 0.
    const bool ok = t.kind == Target::Root ? NamedRoots::Apply(t.root, patch)
                                           : ApplyFields(*t.component, patch, t.go, "script") == 0;
    if (!ok) Fail(path + ": the value " + value.dump() + " does not fit the field");
}

nlohmann::json ValuePath::Call(const std::string& path, const nlohmann::json& args) {
    const Parsed p = Parse(path);
    const size_t n = p.steps.size();
    if (n == 0 || p.steps.back().kind != Step::Field) Fail(path + ": name a method to call");
    Walker w(p, path);
    w.Walk(n - 1);
    w.EnterReferenceBefore(n - 1);
    // The method name must come directly after the live target. In Root.Score.Reset, where Score
    // is a plain number, from() is still 0 while n - 1 is 1, so the call is refused.
    if (w.from() != n - 1) Fail(path + ": a method belongs to a root or a component");
    const Target& t = w.live();
    const std::string& method = p.steps.back().name;
    std::optional<nlohmann::json> result;
    if (t.kind == Target::Root)
        result = NamedRoots::Invoke(t.root, method, args);
    else if (t.kind == Target::ComponentOf)
        result = InvokeComponent(*t.component, method, args);
    else
        Fail(path + ": name a component of '" + t.go->name() + "' to call " + method);
    // An empty optional means the target has no such method; a method that returned null passes
    // this check and gives null to the caller.
    if (!result) Fail(path + ": no method '" + method + "'");
    return *result;
}

}  // namespace engine

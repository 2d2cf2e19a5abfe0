/*
 * Turns JSON node trees into live objects in the current scene, and live objects back into the
 * same JSON. BuildTree works in two phases: BuildNode creates the objects and components and
 * queues their fields and overrides in a Build, then the queues are applied once the tree is
 * complete. Nested prefabs go through the same recursion. Dumping runs the Reflector in write
 * mode, and copying a live object is a dump followed by a build. BuildObject lets build exceptions
 * through, while the Instantiate functions report them and return null.
 */
#include "platform/resources/Prefab.h"

#include "platform/core/ContentFaults.h"

#include <spdlog/spdlog.h>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Reflector.h"
#include "platform/core/Scene.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/Resources.h"

namespace engine {

namespace {
// Limits prefab-in-prefab steps, not child levels: BuildNested passes depth + 1, the children loop
// passes depth unchanged. A prefab that contains itself is built at depths 0 to 16 and throws on
// reaching 17.
constexpr int kMaxNesting = 16;

// Fields still to apply once the whole tree exists, so references can resolve.
struct PendingFields {
    Component* component;
    // Points into the caller's node or into a prefab held by Build::keepAlive, so that JSON must
    // outlive the build.
    const nlohmann::json* fields;
    const std::string* source;  // the file that declared them, named in warnings
};
struct PendingOverride {
    // The object whose node carries the overrides: key paths start here, and references in
    // component fields resolve from it.
    GameObject* root;
    const nlohmann::json* overrides;
    const std::string* source;
};
struct Build {
    const std::string* source = nullptr;  // the file being read (a nested prefab's while inside it)
    std::vector<PendingFields> fields;
    std::vector<PendingOverride> overrides;
    std::vector<std::shared_ptr<const Prefab>> keepAlive;  // nested prefabs whose JSON is referenced
    // Set as soon as the first object exists, so a build that throws halfway can still be
    // destroyed.
    GameObject* top = nullptr;
    std::vector<std::pair<GameObject*, GameObject*>> nestedRoots;  // (nested root, its own root)
};

// Accepts a layer number or name. A number out of range, a fraction such as 3.0, an unknown name
// or another JSON type falls through to the warning and gives layer 0.
int LayerOf(const nlohmann::json& j, const std::string& source, const GameObject& go) {
    if (j.is_number_integer()) {
        const auto l = j.get<long long>();
        if (l >= 0 && l < Layers::kCount) return static_cast<int>(l);
    } else if (j.is_string()) {
        const int l = Layers::NameToLayer(j.get<std::string>());
        if (l >= 0) return l;
    }
    spdlog::warn("{}: '{}' has the layer {}, which is no layer (0 to {} or a layer name); using Default",
                 source, go.name(), j.dump(), Layers::kCount - 1);
    return 0;
}

GameObject* BuildNode(Build& b, const nlohmann::json& node, Transform* parent, int depth, GameObject* scope);

// Serves both newly built nodes and overrides that name no component. A missing key leaves the
// object's value alone, and so does a name, tag or active of the wrong JSON type. The transform is
// read at once, not queued like component fields, with the object itself as reference root.
void ApplyNodeHeader(const std::string& source, GameObject* go, const nlohmann::json& node) {
    if (auto it = node.find("name"); it != node.end() && it->is_string()) go->setName(it->get<std::string>());
    if (auto it = node.find("tag"); it != node.end() && it->is_string()) go->setTag(it->get<std::string>());
    if (auto it = node.find("layer"); it != node.end()) go->setLayer(LayerOf(*it, source, *go));
    if (auto it = node.find("active"); it != node.end() && it->is_boolean()) go->SetActive(it->get<bool>());
    if (auto it = node.find("transform"); it != node.end()) {
        Reflector r(*it, go, source);
        go->transform()->Reflect(r);
    }
}

GameObject* BuildNested(Build& b, const nlohmann::json& node, Transform* parent, int depth,
                        GameObject* scope) {
    const std::string path = node["prefab"].get<std::string>();
    auto nested = Resources::LoadPrefab(path);
    if (!nested) throw std::runtime_error(*b.source + ": nested prefab '" + path + "' not found");
    // Queued entries point into this prefab's JSON and source text, so it is held until BuildTree
    // has applied them.
    b.keepAlive.push_back(nested);
    const std::string* outer = b.source;
    b.source = &nested->source();
    // The null scope makes the nested root the root of its own file. Its header is applied inside
    // this call, so the name or transform of the outer node comes later and wins.
    GameObject* go = BuildNode(b, nested->root(), parent, depth + 1, nullptr);
    b.source = outer;
    b.nestedRoots.emplace_back(go, scope);
    return go;
}

GameObject* BuildNode(Build& b, const nlohmann::json& node, Transform* parent, int depth, GameObject* scope) {
    if (depth > kMaxNesting) throw std::runtime_error(*b.source + ": prefabs nest too deeply (a cycle?)");
    if (!node.is_object()) throw std::runtime_error(*b.source + ": an object node must be a JSON object");
    GameObject* go = nullptr;
    if (node.contains("prefab") && node["prefab"].is_string())
        go = BuildNested(b, node, parent, depth, scope);
    else
        go = Scene::Current()->CreateObject("GameObject", parent);
    if (!b.top) b.top = go;
    // References inside a prefab resolve from the root of the file that declares them.
    GameObject* fileRoot = scope ? scope : go;
    ApplyNodeHeader(*b.source, go, node);
    if (auto it = node.find("components"); it != node.end() && it->is_array()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const nlohmann::json& cj = (*it)[i];
            if (!cj.is_object() || !cj.value("type", nlohmann::json()).is_string())
                throw std::runtime_error(*b.source + ": '" + go->name() + "' components[" +
                                         std::to_string(i) +
                                         "] must be an object with a \"type\" text, got " + cj.dump());
            const std::string type = cj.value("type", "");
            auto c = ComponentRegistry::Create(type);
            // An unknown type costs only this component, while a malformed entry above throws and
            // abandons the whole tree.
            if (!c) {
                ContentFaults::Report(*b.source + ": unknown component type '" + type + "' on '" +
                                      go->name() + "'");
                continue;
            }
            Component* raw = go->AddComponent(std::move(c));
            b.fields.push_back({raw, &cj, b.source});
            (void)fileRoot;
        }
    }
    if (auto it = node.find("children"); it != node.end() && it->is_array())
        for (const auto& child : *it) BuildNode(b, child, go->transform(), depth, fileRoot);
    // A nested prefab has queued its own overrides by now, so where both files set the same field,
    // the outer one is applied last and wins.
    if (auto it = node.find("overrides"); it != node.end() && it->is_object())
        b.overrides.push_back({go, &*it, b.source});
    return go;
}

GameObject* RootFor(const Build& b, Component* c) {
    // The root of the file that declared the component: walk up to the nearest nested root or the top.
    for (Transform* t = c->gameObject()->transform(); t; t = t->parent()) {
        for (const auto& [nestedRoot, scope] : b.nestedRoots)
            if (nestedRoot == t->gameObject()) return nestedRoot;
        // Keeps the walk inside the new tree when that tree hangs under an existing parent.
        if (t->gameObject() == b.top) return b.top;
    }
    return b.top;
}

void ApplyOverrides(const PendingOverride& o) {
    for (const auto& [key, fields] : o.overrides->items()) {
        // "Body/Head:Renderer" splits into the path "Body/Head" and the component "Renderer".
        // ":Renderer" has an empty path and means the root itself. "Body" has no colon, so substr
        // takes the whole key and the value is read as header fields.
        const auto colon = key.find(':');
        const std::string path = key.substr(0, colon);
        Transform* t = path.empty() || path == "." ? o.root->transform() : o.root->transform()->Find(path);
        if (!t) {
            spdlog::warn("{}: override '{}' names no object", *o.source, key);
            continue;
        }
        if (colon == std::string::npos) {
            ApplyNodeHeader(*o.source, t->gameObject(), fields);
            continue;
        }
        Component* c = t->gameObject()->GetComponentByTypeName(key.substr(colon + 1));
        if (!c)
            spdlog::warn("{}: override '{}' names no component", *o.source, key);
        else
            ApplyFields(*c, fields, o.root, *o.source);
    }
}

// Either returns a complete tree or throws after removing what it had built. The Build keeps
// pointers to node and source, so both must live until this returns.
GameObject* BuildTree(const nlohmann::json& node, Transform* parent, const std::string& source) {
    Scene* scene = Scene::Current();
    if (!scene) throw std::runtime_error("no scene to instantiate " + source + " into");
    Build b;
    b.source = &source;
    scene->BeginBuild();
    GameObject* root = nullptr;
    try {
        root = BuildNode(b, node, parent, 0, nullptr);
        // Fields come before overrides, which then replace the values the prefab declared.
        for (const auto& p : b.fields)
            ApplyFields(*p.component, *p.fields, RootFor(b, p.component), *p.source);
        for (const auto& o : b.overrides) ApplyOverrides(o);
    } catch (...) {
        // The build is closed before its objects are destroyed. root is still null when BuildNode
        // threw, hence the use of b.top.
        scene->EndBuild(nullptr);
        if (b.top) scene->DestroyNow(b.top);
        throw;
    }
    scene->EndBuild(root);
    return root;
}
}  // namespace

// Checks JSON syntax only; a root that is not an object is rejected later, by BuildNode.
std::shared_ptr<Prefab> Prefab::Parse(const std::string& text, std::string source) {
    try {
        // std::move only passes a reference here, and the string is moved once parsing has
        // succeeded, so the handler below can still use source.
        return std::make_shared<Prefab>(nlohmann::json::parse(text), std::move(source));
    } catch (const nlohmann::json::parse_error& e) {
        throw std::runtime_error(source + ": malformed JSON at byte " + std::to_string(e.byte) + ": " +
                                 e.what());
    }
}

// A file that cannot be opened gives empty text, which fails to parse and so ends in the same
// report and null as malformed JSON. Resources::Load caches that null, so the load is not retried
// until the caches are cleared.
std::shared_ptr<Prefab> Prefab::LoadAsset(const std::string& file, std::string_view path) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return Parse(ss.str(), file);
    } catch (const std::exception& e) {
        ContentFaults::Report("prefab '" + std::string(path) + "' cannot be loaded: " + e.what());
        return nullptr;
    }
}

// Sets "enabled" itself, before Reflect reads the component's own fields; a missing or non-boolean
// value leaves the state as it is. Returns the Reflector's error count.
int ApplyFields(Component& c, const nlohmann::json& fields, GameObject* root, const std::string& source) {
    Reflector r(fields, root, source + " " + std::string(c.TypeName()));
    if (auto it = fields.find("enabled"); it != fields.end() && it->is_boolean())
        c.setEnabled(it->get<bool>());
    c.Reflect(r);
    return r.errors();
}

GameObject* BuildObject(const nlohmann::json& node, Transform* parent, const std::string& source) {
    return BuildTree(node, parent, source);
}

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    try {
        return BuildTree(prefab.root(), parent, prefab.source());
    } catch (const std::exception& e) {
        ContentFaults::Report(std::string("Instantiate failed: ") + e.what());
        return nullptr;
    }
}

GameObject* Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    GameObject* go = Instantiate(prefab, parent);
    // Runs after the build has ended, replacing the pose stored in the prefab.
    if (go) go->transform()->SetPositionAndRotation(position, rotation);
    return go;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    // Must stay a local that outlives BuildTree, whose queued fields point into it. The dump is
    // made outside the try, so an exception from it reaches the caller.
    const nlohmann::json dump = DumpObject(original);
    try {
        return BuildTree(dump, parent, "copy of " + original.name());
    } catch (const std::exception& e) {
        ContentFaults::Report(std::string("Instantiate failed: ") + e.what());
        return nullptr;
    }
}

nlohmann::json DumpComponent(Component& c, GameObject* root) {
    nlohmann::json j = nlohmann::json::object();
    j["type"] = std::string(c.TypeName());
    // Written only when false, since ApplyFields leaves the state alone when the key is missing.
    if (!c.enabled()) j["enabled"] = false;
    Reflector r(j, Reflector::Mode::Write, root);
    c.Reflect(r);
    if (j["type"] != c.TypeName()) {
        // "type" names the component; a field of that name would break the round trip.
        spdlog::error("{} reflects a field named 'type', which is reserved", c.TypeName());
        j["type"] = std::string(c.TypeName());
    }
    return j;
}

namespace {
// Writes nested prefabs out in full as plain nodes, without "prefab" or "overrides" keys. root is
// passed down unchanged so that the whole dump shares one reference root.
nlohmann::json DumpNode(const GameObject& go, GameObject* root, bool children) {
    nlohmann::json j;
    j["name"] = go.name();
    j["tag"] = go.tag();
    const std::string& layerName = Layers::LayerToName(go.layer());
    // A layer without a name is written as its number; LayerOf reads both forms.
    j["layer"] = layerName.empty() ? nlohmann::json(go.layer()) : nlohmann::json(layerName);
    j["active"] = go.activeSelf();
    nlohmann::json t = nlohmann::json::object();
    Reflector r(t, Reflector::Mode::Write, root);
    go.transform()->Reflect(r);
    j["transform"] = std::move(t);
    nlohmann::json comps = nlohmann::json::array();
    // The transform has its own key above, and components already marked for destruction must not
    // reappear in a copy.
    for (const auto& c : go.components())
        if (c.get() != go.transform() && !c->destroyRequested()) comps.push_back(DumpComponent(*c, root));
    j["components"] = std::move(comps);
    if (children) {
        nlohmann::json kids = nlohmann::json::array();
        for (Transform* child : go.transform()->children())
            kids.push_back(DumpNode(*child->gameObject(), root, true));
        j["children"] = std::move(kids);
    }
    return j;
}
}  // namespace

// The dumped object is its own reference root, even when it sits deep inside a larger tree.
nlohmann::json DumpObject(const GameObject& go, bool includeChildren) {
    return DumpNode(go, const_cast<GameObject*>(&go), includeChildren);
}

}  // namespace engine

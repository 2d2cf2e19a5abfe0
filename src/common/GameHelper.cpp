/*
 * Keeps the user data files, the engine's layer numbers and the searches through the object tree.
 * Reading and writing build the same path from DataPath() and the record's name; text goes out as
 * Base64 and comes back decoded. SetupLayers must run before the layer and mask fields are used,
 * since they are all zero until then. The public searches share one recursive helper and differ in
 * whether inactive nodes count.
 */
#include "common/GameHelper.h"

#include "platform/core/Layers.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/storage/Base64.h"
#include "platform/storage/DataFolder.h"

using namespace engine;

std::string GameHelper::DataPath() {
    return DataFolder::Path();
}

std::optional<std::string> GameHelper::ReadUserDataText(std::string_view dataName) {
    const std::string path = DataPath() + std::string(dataName);
    // A missing file is an ordinary result, as on a first start, while a file that exists but
    // cannot be read throws, so callers can tell the two apart.
    if (!DataFolder::Exists(path)) return std::nullopt;
    std::optional<std::string> content = DataFolder::ReadAllText(path);
    if (!content) throw std::runtime_error("cannot read user data file " + path);
    // Older files and hand-edited ones hold the JSON itself.
    if (std::optional<std::string> decoded = Base64::Decode(*content)) return decoded;
    return content;
}

void GameHelper::WriteUserDataText(std::string_view dataName, std::string_view json) {
    const std::string path = DataPath() + std::string(dataName);
    // Keeps everything up to and including the last slash, so a data name with its own subfolder
    // gets that folder created too: "data/a/b" gives "data/a/".
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (!DataFolder::CreateFolder(folder)) throw std::runtime_error("cannot create folder " + folder);
    if (!DataFolder::WriteAllText(path, Base64::Encode(json))) {
        throw std::runtime_error("cannot write user data file " + path);
    }
}

namespace {
// The game's own layers, in the slots after the engine's built-in ones.
constexpr std::pair<int, std::string_view> kGameLayers[] = {{8, "Ground"}, {9, "Obstacle"}, {10, "Enemy"},
                                                            {11, "Actor"}, {12, "Corpse"},  {13, "Prop"},
                                                            {14, "Ghost"}, {15, "Bullet"}};

int LayerNamed(std::string_view name) {
    const int layer = engine::Layers::NameToLayer(name);
    // A negative number must not get through, because SetupLayers shifts by the result and a
    // negative shift is undefined.
    if (layer < 0) throw std::runtime_error("the engine has no layer named " + std::string(name));
    return layer;
}
}  // namespace

void GameHelper::SetupLayers() {
    // Naming comes before the lookups below, which would otherwise not find the game's own names
    // and throw.
    for (const auto& [slot, name] : kGameLayers) engine::Layers::SetName(slot, std::string(name));
    EnvironmentLayer = LayerNamed("Default");
    GroundLayer = LayerNamed("Ground");
    ObstacleLayer = LayerNamed("Obstacle");
    UILayer = LayerNamed("UI");
    EnemyLayer = LayerNamed("Enemy");
    ActorLayer = LayerNamed("Actor");
    CorpseLayer = LayerNamed("Corpse");
    PropLayer = LayerNamed("Prop");
    GhostLayer = LayerNamed("Ghost");
    BulletLayer = LayerNamed("Bullet");
    // Each mask has the single bit of its layer's number set, so layer 8 gives 1 << 8 = 256, and
    // masks can be joined with |.
    EnvironmentLayerMasks = 1u << EnvironmentLayer;
    GroundLayerMasks = 1u << GroundLayer;
    ObstacleLayerMasks = 1u << ObstacleLayer;
    EnemyLayerMasks = 1u << EnemyLayer;
    ActorLayerMasks = 1u << ActorLayer;
    CorpseLayerMasks = 1u << CorpseLayer;
    PropLayerMasks = 1u << PropLayer;
    GhostLayerMasks = 1u << GhostLayer;
    BulletLayerMasks = 1u << BulletLayer;
    SceneLayerMasks = EnvironmentLayerMasks | GroundLayerMasks | ObstacleLayerMasks;
    FireObjectsLayerMasks = ActorLayerMasks | PropLayerMasks;
}

void GameHelper::SetLayer(engine::GameObject* go, int layer, bool includeChildren) {
    if (!go) return;
    go->setLayer(layer);
    if (!includeChildren) return;
    for (engine::Transform* child : go->transform()->children()) SetLayer(child->gameObject(), layer, true);
}

namespace {
// Tests the node before its children and returns the first match, so with duplicate names an
// earlier branch wins, even with a deeper node. With activeOnly, an inactive node ends the search
// of its whole subtree.
engine::Transform* Search(engine::Transform* node, std::string_view name, bool activeOnly) {
    if (!node || (activeOnly && !node->gameObject()->activeInHierarchy())) return nullptr;
    if (node->gameObject()->name() == name) return node;
    for (engine::Transform* child : node->children())
        if (engine::Transform* found = Search(child, name, activeOnly)) return found;
    return nullptr;
}
}  // namespace

engine::Transform* GameHelper::GetTransformByName(engine::Transform* parent, std::string_view name) {
    return Search(parent, name, false);
}

engine::Transform* GameHelper::FindInChildren(engine::Transform* node, std::string_view name) {
    return Search(node, name, true);
}

engine::Transform* GameHelper::FindInChildren(engine::GameObject* go, std::string_view name) {
    return go ? Search(go->transform(), name, true) : nullptr;
}

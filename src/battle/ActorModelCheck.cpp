/*
 * Searches the prefab trees of the enemy models for the four nodes an actor looks up and throws at
 * the first one missing. CheckAll hands Check two paths per record, Check asks HasActiveNode once
 * per node, and HasActiveNode and Contains call each other to follow prefabs nested in the tree.
 */
#include "battle/ActorModelCheck.h"

#include <nlohmann/json.hpp>

#include "battle/Actor.h"
#include "data/ActorInfo.h"
#include "data/DataLoadError.h"
#include "data/GameDataManager.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace {

// Whether an active node of that name is in the tree (a nested model is searched through its file).
bool Contains(const nlohmann::json& node, std::string_view name, int depth,
              bool (*nested)(const std::string&, std::string_view, int)) {
    // An inactive node hides its whole subtree, so a required node below it counts as missing.
    if (!node.value("active", true)) return false;
    if (node.value("name", std::string()) == name) return true;
    if (node.contains("prefab") && node["prefab"].is_string() &&
        nested(node["prefab"].get<std::string>(), name, depth + 1))
        return true;
    // Children keep the same depth, since it counts nested prefab files and not tree levels.
    for (const auto& child : node.value("children", nlohmann::json::array()))
        if (Contains(child, name, depth, nested)) return true;
    return false;
}

}  // namespace

bool ActorModelCheck::HasActiveNode(const std::string& modelPath, std::string_view name, int depth) {
    // Depths 0 to 8 are searched; beyond that the node counts as not found, which ends the
    // recursion.
    if (depth > 8) return false;  // a model nesting itself
    auto prefab = engine::Resources::LoadPrefab(modelPath);
    return prefab && Contains(prefab->root(), name, depth, &ActorModelCheck::HasActiveNode);
}

void ActorModelCheck::Check(const std::string& actorId, const std::string& modelPath) {
    // Tested first, as HasActiveNode also returns false for a missing file and the error would
    // then blame a node.
    if (!engine::Resources::LoadPrefab(modelPath))
        throw DataLoadError(modelPath + ".prefab (actor " + actorId + "): the enemy model is missing");
    for (const char* node :
         {Actor::kCenterNode, Actor::kFireBaseNode, Actor::kDeadEffectNode, Actor::kHeadMeshNode})
        if (!HasActiveNode(modelPath, node, 0))
            throw DataLoadError(modelPath + ".prefab (actor " + actorId +
                                "): the enemy model has no node \"" + node + "\"");
}

void ActorModelCheck::CheckAll() {
    for (const auto& [id, info] : GameDataManager::ActorInfos) {
        Check(id, "Avatars/" + info.Prefab);
        Check(id, "Avatars/" + info.Prefab + "_s");
    }
}

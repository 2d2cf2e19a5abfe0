/*
 * Fills one collection's box: a pass over the levels counts the won ones and creates their tiles,
 * then the reward buttons are created with that count. Granted reward indexes live in the player's
 * CollectionRewardedIndexsDic, keyed by collection id, and RefreshRewards reads them again for
 * buttons that already exist. Init only adds children, so it is meant to run once per box.
 */
#include "ui/menus/CollectionBox.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/core/Reflector.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "ui/flow/GameMenu.h"
#include "ui/menus/CollectionItem.h"

namespace {
template <class T>
T* Create(const std::string& path, engine::Transform* parent, const std::string& name) {
    auto prefab = engine::Resources::LoadPrefab(path);
    // A missing template or container is logged and gives null; both callers then skip that one
    // entry and go on.
    if (!prefab || parent == nullptr) {
        spdlog::error("collection box: template '{}' or its container missing", path);
        return nullptr;
    }
    engine::GameObject* go = engine::Instantiate(*prefab, parent);
    go->setName(name);
    go->transform()->setLocalScale({1, 1, 1});
    return go->GetComponent<T>();
}

bool Granted(const GameMenu& menu, const std::string& id, int index) {
    auto it = menu.player.CollectionRewardedIndexsDic.find(id);
    return it != menu.player.CollectionRewardedIndexsDic.end() &&
           std::find(it->second.begin(), it->second.end(), index) != it->second.end();
}
}  // namespace

// Needs a live GameMenu; CollectionMenu::Build checks for one before it creates any box.
void CollectionBox::Init(const CollectionInfo& collection) {
    GameMenu& menu = *GameMenu::Live();
    collectionInfo = collection;
    unlockedCount = 0;
    for (const std::string& level : collection.Levels) {
        // The count test comes first because at() throws on an absent key. A stored count of 0 is
        // still not a win.
        const bool won = menu.player.PrefabBreakTimesDic.count(GameMenu::CollectionLevelKey(level)) > 0 &&
                         menu.player.PrefabBreakTimesDic.at(GameMenu::CollectionLevelKey(level)) > 0;
        if (won) ++unlockedCount;
        if (auto* item = Create<CollectionItem>(ItemPrefab, ItemContent.get(), "CollectionItem_" + level))
            item->Init(level, !won);
    }
    menu.player.CollectionRewardedIndexsDic.try_emplace(collection.Id);
    // Runs after the level loop because every button takes the final count: with 3 of 5 levels
    // won, each gets 3.
    for (std::size_t j = 0; j < collection.Rewards.size(); ++j) {
        auto* button = Create<CollectionRewardButton>(RewardPrefab, RewardContent.get(),
                                                      "CollectionReward_" + std::to_string(j));
        // A skipped button leaves rewards_ shorter than Rewards, so RefreshRewards matches by the
        // button's RewardIndex and not by its position.
        if (button == nullptr) continue;
        button->Init(collection.Id, Granted(menu, collection.Id, static_cast<int>(j)), unlockedCount,
                     collection.Rewards[j], static_cast<int>(j));
        rewards_.emplace_back(button);
    }
}

void CollectionBox::RefreshRewards() {
    GameMenu* menu = GameMenu::Live();
    if (menu == nullptr) return;
    for (auto& ref : rewards_)
        if (CollectionRewardButton* b = ref.get())
            b->Refresh(Granted(*menu, collectionInfo.Id, b->RewardIndex));
}

void CollectionBox::Reflect(engine::Reflector& r) {
    r.Field("ItemContent", ItemContent);
    r.Field("RewardContent", RewardContent);
    r.Field("ItemPrefab", ItemPrefab);
    r.Field("RewardPrefab", RewardPrefab);
    r.Field("unlockedCount", unlockedCount);
    r.Field("rewards", rewards_);
}

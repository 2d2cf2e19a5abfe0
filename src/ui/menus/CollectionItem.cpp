/*
 * Dresses one tile for its locked state and builds the icon path from the level name. An unset
 * image reference is skipped.
 */
#include "ui/menus/CollectionItem.h"

#include "platform/core/Reflector.h"

void CollectionItem::Init(const std::string& levelName, bool isLocked) {
    locked = isLocked;
    if (auto* bg = ImgBG.get()) bg->SetSpritePath(locked ? SpriteLockBG : SpriteUnlockBG);
    if (auto* mask = ImgMask.get()) mask->SetActive(locked);
    if (auto* icon = ImgIcon.get()) icon->SetSpritePath("UIAssets/" + levelName);
}

// Hiding the tile also clears its mark, so the mark does not return by itself at the next showing.
void CollectionItem::OnDisable() {
    if (auto* mark = ImgNew.get()) mark->SetActive(false);
}

void CollectionItem::Reflect(engine::Reflector& r) {
    r.Field("ImgBG", ImgBG);
    r.Field("ImgIcon", ImgIcon);
    r.Field("ImgMask", ImgMask);
    r.Field("ImgNew", ImgNew);
    r.Field("SpriteLockBG", SpriteLockBG);
    r.Field("SpriteUnlockBG", SpriteUnlockBG);
    r.Field("locked", locked);
}

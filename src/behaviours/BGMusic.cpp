#include "behaviours/BGMusic.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"

using namespace engine;

void BGMusic::Start() {
    gameObject()->DontDestroyOnLoad();
    std::vector<GameObject*> found;
    GameObject::FindGameObjectsWithTag(kTag, found);
    // The lookup in creation order, so the second one is the newcomer of a reload and
    // the music that is already playing goes on.
    std::sort(found.begin(), found.end(), [](const GameObject* a, const GameObject* b) {
        return a->GetInstanceID() < b->GetInstanceID();
    });
    if (found.size() > 1) Object::Destroy(found[1]);
}

/*
 * Keeps its object across scene loads and destroys the second object found carrying kTag.
 */
#include "app/BGMusic.h"

#include <vector>

#include "platform/core/GameObject.h"

using namespace engine;

void BGMusic::Start() {
    gameObject()->DontDestroyOnLoad();
    std::vector<GameObject*> found;
    GameObject::FindGameObjectsWithTag(kTag, found);
    if (found.size() > 1) Object::Destroy(found[1]);
}

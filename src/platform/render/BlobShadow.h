#pragma once
// A soft round shadow on the ground under something that moves (an enemy's hips, a pickup, a
// balloon): each frame the object it sits on lies flat on the ground plane below `follow`, and its
// sprite fades as `follow` rises above its resting height, so a thing in the air casts a fainter
// shadow and one high up none. Put it on an object with a SpriteRenderer (its colour's alpha is
// the shadow's full strength).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

class SpriteRenderer;

class BlobShadow final : public Component {
    PM_COMPONENT(BlobShadow)
public:
    Ref<GameObject> follow;    // default: the parent
    float groundHeight = 0.f;  // the ground plane's world height
    float restHeight = 0.f;    // how high `follow` is above the ground when it stands there
    float fadeHeight = 4.f;    // above its rest, the shadow is gone at this height
    float lift = 0.03f;        // above the ground, so it never fights the ground for depth

    void Reflect(Reflector& r) override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    SpriteRenderer* sprite_ = nullptr;
    float alpha_ = 1.f;
};

}  // namespace engine

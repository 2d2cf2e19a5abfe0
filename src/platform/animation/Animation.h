#pragma once
// The simple clip player for panels: named clips played one at a time on the
// object's Transforms (local position, rotation, scale by path) and on float
// properties. A float curve goes to the components of its object that are
// AnimatedFloatTarget, else to the hook, if one is set.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"

namespace engine {

class AnimationClip;

class Animation : public Component {
    PM_COMPONENT(Animation)
public:
    std::vector<std::string> clips;  // resource paths of the clips ("UI/Anim/Popup")
    std::string clip;                // the default: a clip name or path; else the first clip
    bool playAutomatically = true;
    bool useUnscaledTime = false;
    // Plays the default clip again each time the object becomes active (panels that open with a motion).
    bool playOnEnable = false;

    // For float properties no component claims: (object, property, value) -> handled.
    using FloatPropertyHook = std::function<bool(GameObject&, std::string_view, float)>;
    static void SetFloatPropertyHook(FloatPropertyHook hook);

    // Starts the clip from its beginning unless it is already the one playing.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    // Stops and puts the clip's targets back at its first frame: a panel faded out by its
    // close clip looks as it did before closing when it is shown again.
    bool Rewind(std::string_view name);
    bool isPlaying() const { return playing_ >= 0; }
    bool IsPlaying(std::string_view name) const;
    float time() const { return time_; }

    void Tick(float dt);
    void Reflect(Reflector& r) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LoadClips();
    int Find(std::string_view name);
    void Bind(const AnimationClip& c);
    void Sample(const AnimationClip& c, float t);

    std::vector<std::shared_ptr<const AnimationClip>> loaded_;
    bool clipsLoaded_ = false;
    int playing_ = -1;
    float time_ = 0;
    std::vector<Ref<Transform>> boneTargets_;
    std::vector<Ref<GameObject>> floatTargets_;
};

}  // namespace engine

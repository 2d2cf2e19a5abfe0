#pragma once
// A behaviour of an animator state: each time the state is entered it plays
// soundClip once at the main camera, so it is heard at full volume wherever
// the animated object is. Entries overlap; each plays its own copy.
#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/StateMachineBehaviour.h"
#include "platform/audio/AudioClip.h"

class PlaySoundScript : public engine::StateMachineBehaviour {
public:
    static constexpr std::string_view kTypeName = "PlaySoundScript";
    std::string_view TypeName() const override { return kTypeName; }

    std::shared_ptr<const engine::AudioClip> soundClip;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer) override;
    void Reflect(engine::Reflector& r) override;
};

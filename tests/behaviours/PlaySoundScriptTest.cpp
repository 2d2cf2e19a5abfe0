/*
 * Plays a state's sound each time an animator enters that state, checked from the controller file
 * down to the audio backend. Temporary assets give a silent "Idle" and a "Roar" that carries the
 * behaviour, and the recording backend notes what would be heard. The behaviour type is registered
 * before the controller that names it is loaded.
 */
#include <gtest/gtest.h>

#include "behaviours/PlaySoundScript.h"
#include "platform/animation/AnimationModule.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/StateMachineBehaviourRegistry.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"
#include "platform/render/Camera.h"
#include "support/EngineFixture.h"
#include "support/RecordingAudioBackend.h"
#include "support/TempAssets.h"

using namespace engine;

TEST_F(EngineFixture, PlaySoundScriptPlaysOnEveryEntryAtFullVolume) {
    TempAssets assets("playsound");
    assets.Write("Test/Roar.sound", R"({"duration": 0.5, "layers": [{"type": "tone", "frequency": 220}]})");
    assets.Write("Test/Roar.controller", R"({"layers": [{"name": "Base", "defaultState": "Idle", "states": [
        {"name": "Idle", "clip": {"length": 1}},
        {"name": "Roar", "clip": {"length": 1}, "behaviours": [{"type": "PlaySoundScript", "soundClip": "Test/Roar"}]}
    ]}]})");
    StateMachineBehaviourRegistry::Register<PlaySoundScript>();
    RegisterAnimationComponents();
    auto animation = AnimationSystem::Install(eng());
    RecordingAudioBackend backend;

    auto* camera = GameObject::Create("Main Camera");
    camera->setTag("MainCamera");
    camera->AddComponent<Camera>();
    camera->transform()->setPosition({0, 1, -10});
    auto* zombie = GameObject::Create("Zombie");
    // About 90 units from the camera, so a volume that fell with distance would show up below 1.
    zombie->transform()->setPosition({0, 0, 80});  // far from the listener
    auto* animator = zombie->AddComponent<Animator>();
    ASSERT_TRUE(animator->SetControllerPath("Test/Roar"));
    Frames(1);
    EXPECT_TRUE(backend.plays.empty()) << "the default state has no sound";

    animator->Play("Roar", 0, 0.f);
    Frames(1);
    // Going back to "Idle" makes the next "Roar" a new entry. Only a few frames pass, so the first
    // 0.5 s sound has not ended by then.
    animator->Play("Idle", 0, 0.f);
    Frames(1);
    animator->Play("Roar", 0, 0.f);
    Frames(1);
    ASSERT_EQ(backend.plays.size(), 2u) << "each entry plays once; the two overlap";
    for (const auto& p : backend.plays) {
        EXPECT_EQ(p.clip, "Test/Roar");
        EXPECT_FLOAT_EQ(p.volume, 1.f);
        EXPECT_FALSE(p.loop);
    }
    // The system is taken out of the engine while the test still owns it.
    eng().RemoveSystem(animation.get());
}

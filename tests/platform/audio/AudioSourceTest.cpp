/*
 * Tests AudioSource on an AudioSystem without a real device, where the end of a sound follows from
 * game time. The fixture builds the system on the test engine and one source to play from; each
 * test then starts sounds, advances the engine and asks isPlaying on either side of the expected
 * end. Pause and time scale are global, so they have to be put back after use.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
std::shared_ptr<const AudioClip> ClipOf(float seconds) {
    // At 1000 samples a second the sample count equals the length in milliseconds.
    return std::make_shared<AudioClip>("c", 1000,
                                       std::vector<float>(static_cast<size_t>(seconds * 1000), 0.1f));
}
}  // namespace

class AudioSourceTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        audio_ = std::make_unique<AudioSystem>(eng(), AudioOptions{true});
        source_ = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    }
    void TearDown() override {
        // The pause flag is static and would hold the sounds of the next test.
        AudioListener::setPause(false);
        // The audio system was built on the engine, so it goes before the fixture takes the engine
        // down.
        audio_.reset();
        EngineFixture::TearDown();
    }
    std::unique_ptr<AudioSystem> audio_;
    AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, HeadlessPlaybackLastsTheClipLengthOfGameTime) {
    EXPECT_FALSE(audio_->realDevice());
    source_->clip = ClipOf(0.5f);
    source_->Play();
    EXPECT_TRUE(source_->isPlaying());
    eng().RunSeconds(0.45);
    EXPECT_TRUE(source_->isPlaying());
    // 0.45 s + 0.1 s passes the clip's 0.5 s.
    eng().RunSeconds(0.1);
    EXPECT_FALSE(source_->isPlaying());
    // Game time drives it: a stopped clock keeps the sound going.
    source_->Play();
    Time::setTimeScale(0);
    Frames(120);
    EXPECT_TRUE(source_->isPlaying());
    Time::setTimeScale(1);
}

TEST_F(AudioSourceTest, LoopsUntilStoppedAndOneShotsOverlap) {
    source_->clip = ClipOf(0.2f);
    source_->loop = true;
    source_->Play();
    eng().RunSeconds(2);
    EXPECT_TRUE(source_->isPlaying());
    source_->Stop();
    EXPECT_FALSE(source_->isPlaying());

    // loop is still true on the source, yet the one-shots below end by themselves: looping applies
    // to Play, not to PlayOneShot.
    source_->PlayOneShot(ClipOf(0.3f));
    eng().RunSeconds(0.2);
    source_->PlayOneShot(ClipOf(0.3f));  // overlaps the first
    // At 0.4 s the first one-shot, due to end at 0.3 s, is over; the second runs from 0.2 s to 0.5
    // s.
    eng().RunSeconds(0.2);
    EXPECT_TRUE(source_->isPlaying());  // the second still sounds
    eng().RunSeconds(0.15);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, GlobalPauseHoldsEverySoundWhereItIs) {
    source_->clip = ClipOf(0.5f);
    source_->Play();
    eng().RunSeconds(0.25);
    AudioListener::setPause(true);
    eng().RunSeconds(3);
    EXPECT_TRUE(source_->isPlaying());
    AudioListener::setPause(false);
    // The 3 s of pause do not count: 0.25 + 0.2 = 0.45 s have been played here, and the next 0.1 s
    // passes the end at 0.5 s.
    eng().RunSeconds(0.2);
    EXPECT_TRUE(source_->isPlaying());
    eng().RunSeconds(0.1);
    EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourceTest, DisablingTheSourceStopsItAndAReusedVoiceIsNotItsOwn) {
    source_->clip = ClipOf(1.f);
    source_->Play();
    source_->setEnabled(false);
    EXPECT_FALSE(source_->isPlaying());

    // This backend is separate from audio_ and nothing here updates it, so its voices must end by
    // the game clock alone.
    NullAudioBackend null;
    const auto clip = ClipOf(0.1f);
    const AudioVoice first = null.Play(*clip, 1, false);
    eng().RunSeconds(0.2);
    const AudioVoice second = null.Play(*clip, 1, false);
    EXPECT_EQ(first.channel, second.channel);  // the finished voice is reused
    EXPECT_FALSE(null.IsPlaying(first));
    EXPECT_TRUE(null.IsPlaying(second));
    null.Stop(first);  // a stale handle cannot stop the new sound
    EXPECT_TRUE(null.IsPlaying(second));
}

TEST_F(AudioSourceTest, PointSoundsFallOffWithDistanceFromTheListener) {
    auto* ear = GameObject::Create("Ear");
    ear->AddComponent<AudioListener>();
    ear->transform()->setPosition({0, 0, 0});
    // Within a distance of 1 the gain stays at 1; beyond it the gain is 1 / distance, so 4 away
    // gives 0.25.
    const std::pair<Vector3, float> cases[] = {
        {{0, 0, 0}, 1.f}, {{0.5f, 0, 0}, 1.f}, {{0, 4, 0}, 0.25f}, {{0, 0, 10}, 0.1f}};
    for (auto [pos, gain] : cases) EXPECT_FLOAT_EQ(AudioSource::DistanceGain(pos, 1.f), gain);
    AudioSource::PlayClipAtPoint(ClipOf(0.1f), {0, 0, 5}, 1.f);
    AudioSource::PlayClipAtPoint(nullptr, {0, 0, 5}, 1.f);  // nothing to play is no error
}

TEST_F(AudioSourceTest, PrefabFieldsLoadTheClipByPath) {
    nlohmann::json j = {{"clip", "Sounds/ui_click"}, {"loop", true}, {"volume", 2.0}};
    Reflector r(j, Reflector::Mode::Read);
    source_->Reflect(r);
    // Without a loaded clip the test ends here instead of reading the name through a null pointer.
    ASSERT_TRUE(source_->clip);
    EXPECT_EQ(source_->clip->name(), "Sounds/ui_click");
    EXPECT_TRUE(source_->loop);
    EXPECT_FLOAT_EQ(source_->volume(), 1.f);  // clamped
    nlohmann::json out;
    Reflector w(out, Reflector::Mode::Write);
    // The same Reflect serves both directions; the clip goes back out as the path it was loaded
    // from.
    source_->Reflect(w);
    EXPECT_EQ(out["clip"], "Sounds/ui_click");
}

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SdlAudioBackend.h"

using namespace engine;

// Runs the mixer on SDL's dummy driver: no sound card needed.
TEST(SdlAudioBackendTest, PlaysStopsAndPausesThroughTheMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto backend = SdlAudioBackend::Open(4);
    ASSERT_TRUE(backend) << "SDL could not open even the dummy audio driver";
    const auto clip = std::make_shared<AudioClip>("c", 22050, std::vector<float>(22050 * 5, 0.2f));
    const AudioVoice v = backend->Play(*clip, 0.5f, false);
    ASSERT_TRUE(v.valid());
    EXPECT_TRUE(backend->IsPlaying(v));
    EXPECT_TRUE(clip->deviceHandle);  // converted once, kept with the clip
    backend->SetPaused(true);
    EXPECT_TRUE(backend->IsPlaying(v));  // paused is still playing
    backend->SetPaused(false);
    backend->Stop(v);
    EXPECT_FALSE(backend->IsPlaying(v));

    // Four voices: a fifth overlapping sound is dropped, not an error.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(backend->Play(*clip, 1, true).valid());
    EXPECT_FALSE(backend->Play(*clip, 1, false).valid());
    backend.reset();  // closing the mixer first must not break the clip's later release
}

/*
 * Simulates playback with end times instead of sound. A voice handle is a slot index plus a
 * generation, and the generation rises each time a slot is reused, so old handles stop matching.
 * All timing goes through Now(), which stands still during a pause.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

namespace engine {

double NullAudioBackend::Now() const {
    return paused_ ? pausedAt_ : Time::timeAsDouble();
}

AudioVoice NullAudioBackend::Play(const AudioClip& clip, float, bool loop) {
    if (clip.sampleCount() == 0) return {};
    size_t slot = 0;
    // Reuse a finished voice; voices grow only while more sounds overlap than ever before.
    while (slot < voices_.size() && IsPlaying({static_cast<std::int32_t>(slot), voices_[slot].generation}))
        ++slot;
    if (slot == voices_.size()) voices_.emplace_back();
    Voice& v = voices_[slot];
    ++v.generation;
    v.active = true;
    v.loop = loop;
    // A sound started during a pause counts from the frozen time; the shift on resume then gives
    // it its full length.
    v.endsAt = Now() + clip.length();
    return {static_cast<std::int32_t>(slot), v.generation};
}

void NullAudioBackend::Stop(AudioVoice voice) {
    if (!voice.valid() || static_cast<size_t>(voice.channel) >= voices_.size()) return;
    Voice& v = voices_[static_cast<size_t>(voice.channel)];
    // A stale handle must not stop the newer sound that has taken over its slot.
    if (v.generation == voice.generation) v.active = false;
}

bool NullAudioBackend::IsPlaying(AudioVoice voice) const {
    if (!voice.valid() || static_cast<size_t>(voice.channel) >= voices_.size()) return false;
    const Voice& v = voices_[static_cast<size_t>(voice.channel)];
    return v.active && v.generation == voice.generation && (v.loop || Now() < v.endsAt);
}

void NullAudioBackend::SetPaused(bool paused) {
    // A repeated pause must not move pausedAt_, nor a repeated resume shift the end times again.
    if (paused == paused_) return;
    if (paused) {
        pausedAt_ = Time::timeAsDouble();
    } else {
        // Paused time does not count towards any voice's length.
        const double held = Time::timeAsDouble() - pausedAt_;
        // A 2 s clip started at 10 ends at 12; a pause from 11 to 14 moves that to 15.
        for (Voice& v : voices_) v.endsAt += held;
    }
    paused_ = paused;
}

}  // namespace engine

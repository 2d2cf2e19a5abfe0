/*
 * Turns play requests into backend voices and keeps their handles so that they can be stopped,
 * queried or re-levelled later. A voice's volume is worked out when it starts, from the source,
 * the global volume and, if spatial, the listener's distance; afterwards only setVolume sends a
 * new level, and only to the main voice. One-shot clips are held beside their voices until a later
 * one-shot or Stop drops them.
 */
#include "platform/audio/AudioSource.h"

#include <glm/geometric.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/resources/Resources.h"

namespace engine {

namespace {
// Clips of PlayClipAtPoint must outlive their playback; kept until the voice ends.
struct PointShot {
    AudioVoice voice;
    std::shared_ptr<const AudioClip> clip;
};
// One list shared by every caller, since these shots belong to no source.
std::vector<PointShot>& PointShots() {
    static std::vector<PointShot> shots;
    return shots;
}
}  // namespace

void AudioSource::setVolume(float v) {
    volume_ = Mathf::Clamp01(v);
    AudioBackend::Current().SetVolume(main_, EffectiveVolume(1.f));
}

void AudioSource::SetClipPath(const std::string& path) {
    clipPath_ = path;
    clip = path.empty() ? nullptr : Resources::Load<AudioClip>(path);
}

float AudioSource::DistanceGain(const Vector3& position, float minDistance) {
    Vector3 listener;
    if (!AudioListener::ListenerPosition(listener)) return 1.f;
    const float d = glm::length(position - listener);
    // With minDistance 2, a listener 8 away hears 2 / 8 = 0.25. For a minDistance of 0 or more,
    // the test also keeps a zero distance out of the division.
    return d <= minDistance ? 1.f : minDistance / d;
}

float AudioSource::EffectiveVolume(float scale) const {
    if (mute) return 0.f;
    float v = volume_ * scale * AudioListener::volume();
    if (spatial) v *= DistanceGain(transform()->position(), minDistance);
    return v;
}

void AudioSource::Play() {
    AudioBackend& audio = AudioBackend::Current();
    // A replay replaces the main voice; one-shots keep sounding.
    audio.Stop(main_);
    main_ = clip ? audio.Play(*clip, EffectiveVolume(1.f), loop) : AudioVoice{};
}

void AudioSource::Stop() {
    AudioBackend& audio = AudioBackend::Current();
    audio.Stop(main_);
    main_ = {};
    for (AudioVoice v : oneShots_) audio.Stop(v);
    oneShots_.clear();
    oneShotClips_.clear();
}

// oneShots_ and oneShotClips_ pair up by index, so both erase the same position. The index stays
// put after an erase because the next entry slides into it.
void AudioSource::PruneOneShots() {
    AudioBackend& audio = AudioBackend::Current();
    for (size_t i = 0; i < oneShots_.size();) {
        if (audio.IsPlaying(oneShots_[i])) {
            ++i;
            continue;
        }
        oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
        oneShotClips_.erase(oneShotClips_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    PruneOneShots();
    const AudioVoice v = AudioBackend::Current().Play(*oneShot, EffectiveVolume(volumeScale), false);
    // Nothing is stored for a voice that did not start, which keeps the two lists the same length.
    if (!v.valid()) return;
    oneShots_.push_back(v);
    oneShotClips_.push_back(std::move(oneShot));
}

bool AudioSource::isPlaying() const {
    AudioBackend& audio = AudioBackend::Current();
    if (audio.IsPlaying(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](AudioVoice v) { return audio.IsPlaying(v); });
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<const AudioClip> clip, const Vector3& position,
                                  float volume) {
    if (!clip) return;
    AudioBackend& audio = AudioBackend::Current();
    auto& shots = PointShots();
    // Ended shots are released only here, so the last clips stay in memory until the next call.
    std::erase_if(shots, [&](const PointShot& s) { return !audio.IsPlaying(s.voice); });
    const float v = Mathf::Clamp01(volume) * AudioListener::volume() * DistanceGain(position, 1.f);
    const AudioVoice voice = audio.Play(*clip, v, false);
    if (voice.valid()) shots.push_back({voice, std::move(clip)});
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}
void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Reflect(Reflector& r) {
    std::string path = clipPath_;
    r.Field("clip", path);
    // Loads only when the path differs, so reading the same fields again keeps the current clip.
    if (r.reading() && path != clipPath_) SetClipPath(path);
    r.Field("playOnAwake", playOnAwake);
    r.Field("loop", loop);
    r.Field("mute", mute);
    r.Field("spatial", spatial);
    r.Field("minDistance", minDistance);
    float v = volume_;
    r.Field("volume", v);
    // Set directly, not through setVolume, so a voice already playing keeps its level.
    if (r.reading()) volume_ = Mathf::Clamp01(v);
    if (r.writing()) r.json()["isPlaying"] = isPlaying();
}

}  // namespace engine

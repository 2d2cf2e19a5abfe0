/*
 * Lowers a voice's volume to fit what the other voices leave under the ceiling.
 */
#include "platform/audio/MixHeadroom.h"

#include <algorithm>

namespace engine {

float MixHeadroom::Admit(std::size_t voice, float peak, float volume) {
    if (voice >= levels_.size()) return 0.f;
    // Cleared first so that Used() counts only the other voices.
    levels_[voice] = 0.f;
    volume = std::max(volume, 0.f);
    peak = std::max(peak, 0.f);
    if (peak <= 0.f) return volume;
    const float room = std::max(kCeiling - Used(), 0.f);
    // With 0.691 used, a peak of 0.5 is admitted at 0.4 at most.
    const float admitted = std::min(volume, room / peak);
    levels_[voice] = peak * admitted;
    return admitted;
}

void MixHeadroom::Release(std::size_t voice) {
    if (voice < levels_.size()) levels_[voice] = 0.f;
}

float MixHeadroom::Used() const {
    float sum = 0.f;
    for (float l : levels_) sum += l;
    return sum;
}

}  // namespace engine

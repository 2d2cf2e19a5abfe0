#pragma once
// Keeps the mix of every voice under full scale. The mixer adds the voices' samples, so the
// loudest the sum can get is the sum of each voice's peak times its volume: a voice is started at
// the volume asked for, or lower, so that this sum stays under the ceiling (-1 dBFS). A battle's
// crowd of shots and deaths then gets quieter voice by voice instead of clipping.
#include <cstddef>
#include <vector>

namespace engine {

class MixHeadroom {
public:
    static constexpr float kCeiling = 0.891f;  // -1 dBFS

    explicit MixHeadroom(std::size_t voices = 0) : levels_(voices, 0.f) {}
    void Resize(std::size_t voices) { levels_.assign(voices, 0.f); }

    // The volume voice `voice` may start at (at most `volume`) given the clip's peak; the voice
    // then holds that level until it is released or changed.
    float Admit(std::size_t voice, float peak, float volume);
    // The voice's volume changes (a fade): the new volume, lowered as Admit would.
    float Change(std::size_t voice, float peak, float volume) { return Admit(voice, peak, volume); }
    // The voice ended or was stopped.
    void Release(std::size_t voice);
    // What the voices now playing can add up to, at most.
    float Used() const;

private:
    std::vector<float> levels_;
};

}  // namespace engine

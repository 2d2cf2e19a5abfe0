#pragma once
// Where the player hears from (usually on the main camera), and the global
// pause and volume of all game audio.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathTypes.h"

namespace engine {

class AudioListener final : public Component {
    PM_COMPONENT(AudioListener)
public:
    // Pausing holds every playing sound where it is; new sounds wait too.
    static bool pause() { return paused_; }
    static void setPause(bool paused);
    static float volume() { return volume_; }
    static void setVolume(float v) { volume_ = Mathf::Clamp01(v); }

    // The enabled listener, else the main camera, else none.
    static bool ListenerPosition(Vector3& out);
    ~AudioListener() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static inline bool paused_ = false;
    static inline float volume_ = 1.f;
    static inline std::vector<AudioListener*> all_;
};

}  // namespace engine

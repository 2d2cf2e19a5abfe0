#pragma once
// Short-lived effects (the particle bursts of hits, deaths and spawns) come back
// here when their life ends and are shown again by the next spawn of the same
// prefab. Held fire makes several a second; building each from its prefab and
// tearing it down again was most of the heap traffic of a battle frame. Only
// effects made of particle systems alone are kept: any other component could
// hold state that a second showing would not reset, so those are destroyed.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class EffectPool {
public:
    // The most idle copies kept of one prefab; more are destroyed. Held fire at ten shots a
    // second keeps up to 40 copies of a four-second head-shot burst shown, and a lull sends most
    // of them back: with only eight kept, every burst built most of its copies again. A copy is a
    // few objects and its particles' buffers.
    static constexpr std::size_t kIdleLimit = 48;

    EffectPool() = default;
    EffectPool(const EffectPool&) = delete;
    EffectPool& operator=(const EffectPool&) = delete;

    // The effect shown at the pose until `now + life`; null for an empty or missing prefab.
    engine::GameObject* Spawn(std::string_view prefabName, const engine::Vector3& position,
                              const engine::Quaternion& rotation, float life, double now);
    // Takes back the effects whose life has ended by `now`.
    void Collect(double now);
    // Destroys every copy, shown or idle (the battle world is going).
    void Release();
    // Idle copies of the prefab ready to show (for tests and benchmarks).
    std::size_t Idle(std::string_view prefabName) const;

private:
    struct Copy {
        engine::Ref<engine::GameObject> object;
        std::vector<engine::Ref<engine::ParticleSystem>> particles;
    };
    struct Kind {
        bool reusable = false;
        engine::Vector3 scale{1, 1, 1};
        std::vector<Copy> idle;
    };
    struct Shown {
        double until = 0;
        Kind* kind = nullptr;
        Copy copy;
    };

    engine::GameObject* Reuse(Kind& kind, const engine::Vector3& position, const engine::Quaternion& rotation,
                              float life, double now);
    void PutAway(Shown& shown);

    // Looked up by the caller's view of the path: no string is made for a spawn.
    struct PathHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
    };
    std::unordered_map<std::string, Kind, PathHash, std::equal_to<>> kinds_;
    std::vector<Shown> shown_;
};

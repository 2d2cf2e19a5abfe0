#pragma once
// Billboard particles simulated on game time (so they freeze while the game
// is paused). Every effect recipe is a set of these fields in a prefab:
//   duration, looping, playOnAwake, startDelay, startLifetime, startSpeed,
//   startSize (numbers or [min, max]), startColor, gravityModifier, maxParticles,
//   simulationSpace ("World" | "Local"), rateOverTime, bursts [{"time", "count"}],
//   shape ("Cone" | "Sphere" | "Hemisphere" | "Point"), shapeAngle, shapeRadius,
//   colorOverLifetime [colours, evenly spaced over the life],
//   sizeOverLifetime [multipliers, evenly spaced], blendMode ("Alpha" | "Additive").
// Cones and hemispheres open along the transform's forward (+Z) axis.
#include <cstdint>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/render/MinMaxValue.h"
#include "platform/render/Renderer.h"

namespace engine {

struct ParticleBurst {
    float time = 0;           // seconds into each cycle
    MinMaxValue count{10.f};  // particles emitted at once
};
void to_json(nlohmann::json& j, const ParticleBurst& b);
void from_json(const nlohmann::json& j, ParticleBurst& b);

struct Particle {
    Vector3 position{0, 0, 0};  // world or local, by the simulation space
    Vector3 velocity{0, 0, 0};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    Color startColor = Color::White();
    float scale = 1;  // world space: the object's scale when it was emitted
};

enum class ParticleShape { Cone, Sphere, Hemisphere, Point };
enum class ParticleBlend { Alpha, Additive };

class ParticleSystem final : public Renderer {
    PM_COMPONENT(ParticleSystem)
public:
    ParticleSystem();

    float duration = 5.f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.f;
    MinMaxValue startLifetime{5.f};
    MinMaxValue startSpeed{5.f};
    MinMaxValue startSize{1.f};
    Color startColor = Color::White();
    float gravityModifier = 0.f;
    int maxParticles = 1000;
    bool worldSpace = true;
    float rateOverTime = 10.f;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.f;
    float shapeRadius = 1.f;
    std::vector<Color> colorOverLifetime;  // empty: constant
    std::vector<float> sizeOverLifetime;   // empty: constant
    ParticleBlend blendMode = ParticleBlend::Alpha;

    // Starts (or restarts after it finished) emitting; children too when asked.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives. `clear` removes them now.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Emits `count` particles now, whether playing or not.
    void Emit(int count);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && !finishedEmitting_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return cycleTime_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Colour and size of a particle at its current age, as drawn. An effect takes the scale of
    // its object (a shrunken enemy's, a boss's, the interface's): sizes, speeds, emission shapes
    // and gravity all grow with it. World-space particles keep the scale they were emitted at.
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const { return SizeOf(p, ObjectScale()); }
    // The same with the object's scale already known (one lookup per system when drawing).
    float SizeOf(const Particle& p, float objectScale) const;
    // The mean of the object's world scale on its three axes.
    float ObjectScale() const;

    // Advances the simulation; the component calls it every frame with game time.
    void Simulate(float dt);
    void Reflect(Reflector& r) override;

protected:
    void Awake() override;
    void Update() override;

private:
    template <class Fn>
    void ForSelfAndChildren(bool withChildren, Fn&& fn);
    void EmitOne();
    void RunEmission(float previousTime, float dt);
    void AgeParticles(float dt);
    float Random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool finishedEmitting_ = false;
    float delayLeft_ = 0;
    float cycleTime_ = 0;
    float emitAccumulator_ = 0;
    std::uint32_t rng_ = 1;
};

}  // namespace engine

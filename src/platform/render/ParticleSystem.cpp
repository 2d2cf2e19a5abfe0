/*
 * Emits, moves and ages particles on the CPU, and works out their current colour and size. Update
 * hands the frame's time to Simulate, which ages the living particles and then lets RunEmission
 * walk the emission cycle, creating new ones through EmitOne. Play and Stop steer this through two
 * flags: finishedEmitting_ ends the automatic emission, while playing_ holds until the last
 * particle is gone. Emit adds particles whatever those flags say. Positions and velocities are in
 * world space when worldSpace is set, otherwise in the object's own space.
 */
#include "platform/render/ParticleSystem.h"

#include <glm/geometric.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/core/Time.h"

namespace engine {

void to_json(nlohmann::json& j, const ParticleBurst& b) {
    j = nlohmann::json{{"time", b.time}, {"count", b.count}};
}
void from_json(const nlohmann::json& j, ParticleBurst& b) {
    b.time = j.value("time", 0.f);
    if (j.contains("count")) b.count = j["count"].get<MinMaxValue>();
}

namespace {
constexpr float kGravity = 9.81f;

template <class T>
T Sample(const std::vector<T>& keys, float t, T fallback) {
    if (keys.empty()) return fallback;
    if (keys.size() == 1) return keys[0];
    // Keys are spread evenly over [0, 1]. With three keys, t = 0.75 gives x = 1.5, halfway between
    // keys 1 and 2. At t = 1 the index is held at the last pair and f becomes 1, which gives the
    // last key without reading past it.
    const float x = Mathf::Clamp01(t) * static_cast<float>(keys.size() - 1);
    const auto i = std::min(static_cast<size_t>(x), keys.size() - 2);
    const float f = x - static_cast<float>(i);
    if constexpr (std::is_same_v<T, Color>) {
        const Color& a = keys[i];
        const Color& b = keys[i + 1];
        return {Mathf::Lerp(a.r, b.r, f), Mathf::Lerp(a.g, b.g, f), Mathf::Lerp(a.b, b.b, f),
                Mathf::Lerp(a.a, b.a, f)};
    } else {
        return Mathf::Lerp(keys[i], keys[i + 1], f);
    }
}

const char* ShapeName(ParticleShape s) {
    switch (s) {
        case ParticleShape::Cone:
            return "Cone";
        case ParticleShape::Sphere:
            return "Sphere";
        case ParticleShape::Hemisphere:
            return "Hemisphere";
        case ParticleShape::Point:
            return "Point";
    }
    return "Cone";
}
ParticleShape ShapeFromName(const std::string& s) {
    if (s == "Sphere") return ParticleShape::Sphere;
    if (s == "Hemisphere") return ParticleShape::Hemisphere;
    if (s == "Point") return ParticleShape::Point;
    return ParticleShape::Cone;
}
}  // namespace

ParticleSystem::ParticleSystem() {
    material_.shading = Shading::Unlit;
    material_.transparent = true;
}

void ParticleSystem::Awake() {
    particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    // The multiplier spreads neighbouring ids over the whole range; the low bit keeps the state
    // from being 0, which xorshift could never leave.
    rng_ = static_cast<std::uint32_t>(GetInstanceID() * 2654435761u) | 1u;
    if (playOnAwake) Play(false);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

namespace {
// Every system on the object and below it, inactive ones too, in the order of a
// component search; a walk rather than a gathered list, as weapons play theirs at every shot.
template <class Fn>
void EachSystemBelow(GameObject& go, Fn& fn) {
    for (const auto& c : go.components())
        if (auto* p = dynamic_cast<ParticleSystem*>(c.get())) fn(*p);
    for (Transform* child : go.transform()->children()) EachSystemBelow(*child->gameObject(), fn);
}
}  // namespace

template <class Fn>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Fn&& fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    EachSystemBelow(*gameObject(), fn);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // A system still emitting is left alone, so repeated calls do not restart its cycle. One
        // that has finished or was stopped starts over, and its living particles stay.
        if (p.playing_ && !p.finishedEmitting_) return;
        p.playing_ = true;
        p.finishedEmitting_ = false;
        p.cycleTime_ = 0;
        p.emitAccumulator_ = 0;
        p.delayLeft_ = p.startDelay;
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& p) {
        p.finishedEmitting_ = true;
        if (clear) p.particles_.clear();
        // With particles still alive, playing_ stays set and Simulate clears it once they have
        // died.
        if (p.particles_.empty()) p.playing_ = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleSystem::Random01() {
    // xorshift32: each system has its own stream so effects never disturb the game's random sequence.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // 24 bits fit a float exactly, and both 0 and 1 can come out.
    return static_cast<float>(rng_ & 0xFFFFFFu) / static_cast<float>(0xFFFFFFu);
}

void ParticleSystem::EmitOne() {
    // At the limit the new particle is dropped; no older one makes room for it.
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Vector3 dir{0, 0, 1};
    Vector3 pos{0, 0, 0};
    const float a = Random01() * 2.f * Mathf::PI;
    if (shape == ParticleShape::Cone) {
        // The square root spreads points evenly over the disc's area; a plain random radius would
        // crowd the centre.
        const float r = shapeRadius * std::sqrt(Random01());
        pos = {r * std::cos(a), r * std::sin(a), 0};
        const float spread =
            std::tan(glm::radians(Mathf::Clamp(shapeAngle, 0.f, 89.f))) * std::sqrt(Random01());
        // The direction leans by the same angle `a` as the position, so particles fly away from
        // the axis and never across it. The clamp to 89 degrees above keeps the tangent finite.
        dir = glm::normalize(Vector3{spread * std::cos(a), spread * std::sin(a), 1.f});
    } else if (shape != ParticleShape::Point) {
        // A uniform height with a uniform angle gives directions spread evenly over the sphere,
        // without bunching at the poles.
        const float z = Random01() * 2.f - 1.f;
        const float s = std::sqrt(std::max(0.f, 1.f - z * z));
        dir = {s * std::cos(a), s * std::sin(a), shape == ParticleShape::Hemisphere ? std::abs(z) : z};
        // The cube root fills the volume evenly: an eighth of a ball's volume lies within half its
        // radius, and 0.125 gives 0.5.
        pos = dir * (shapeRadius * std::cbrt(Random01()));
    } else {
        const float z = Random01() * 2.f - 1.f;
        const float s = std::sqrt(std::max(0.f, 1.f - z * z));
        dir = {s * std::cos(a), s * std::sin(a), z};
    }
    Particle p;
    p.velocity = dir * startSpeed.At(Random01());
    p.position = pos;
    if (worldSpace) {
        // The scale is fixed at birth, so a world-space particle does not change when its object
        // is rescaled later.
        p.scale = ObjectScale();
        p.position = transform()->TransformPoint(pos);
        p.velocity = transform()->TransformDirection(p.velocity) * p.scale;
    }
    // The lower bound keeps age / lifetime defined in ColorOf and SizeOf.
    p.lifetime = std::max(1e-3f, startLifetime.At(Random01()));
    p.startSize = startSize.At(Random01());
    p.startColor = startColor;
    particles_.push_back(p);
}

void ParticleSystem::RunEmission(float t, float dt) {
    const float cycle = std::max(duration, 1e-3f);
    float remaining = dt;
    while (remaining > 0) {
        // Each pass stops at the end of the cycle, so a long step is split: with a cycle of 1, t =
        // 0.9 and dt = 0.3, it covers 0.9 to 1 and then, when looping, 0 to 0.2.
        const float seg = std::min(remaining, cycle - t);
        for (const ParticleBurst& b : bursts)
            if (b.time >= t && b.time < t + seg) Emit(static_cast<int>(std::lround(b.count.At(Random01()))));
        // Fractions carry over between steps: a rate of 50 with steps of 0.01 adds 0.5 each time,
        // so a particle appears every second step.
        emitAccumulator_ += rateOverTime * seg;
        while (emitAccumulator_ >= 1.f) {
            EmitOne();
            emitAccumulator_ -= 1.f;
        }
        t += seg;
        remaining -= seg;
        if (t >= cycle - 1e-6f) {
            if (!looping) {
                finishedEmitting_ = true;
                break;
            }
            t = 0;
        }
    }
    cycleTime_ = t;
}

void ParticleSystem::AgeParticles(float dt) {
    const float fall = kGravity * gravityModifier * dt;
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, which avoids shifting the rest but does not keep
            // their order. The index stays put because the moved particle has not been aged yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= fall * p.scale;
        p.position += p.velocity * dt;
        ++i;
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Ageing comes before emission, so particles born in this step start at age 0 and first move
    // in the next one.
    AgeParticles(dt);
    if (playing_ && !finishedEmitting_) {
        float emitDt = dt;
        if (delayLeft_ > 0) {
            delayLeft_ -= dt;
            // The part of the step beyond the delay still emits: with 0.01 left and a step of
            // 0.03, emission runs for 0.02.
            emitDt = delayLeft_ < 0 ? -delayLeft_ : 0.f;
        }
        if (emitDt > 0) RunEmission(cycleTime_, emitDt);
    }
    if (finishedEmitting_ && particles_.empty()) playing_ = false;
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const Color k = Sample(colorOverLifetime, p.age / p.lifetime, Color::White());
    return {p.startColor.r * k.r, p.startColor.g * k.g, p.startColor.b * k.b, p.startColor.a * k.a};
}

float ParticleSystem::ObjectScale() const {
    const Vector3 s = transform()->lossyScale();
    // The mean of the absolute scales, so mirroring cannot make it negative: (2, -2, 5) gives 3.
    return (std::abs(s.x) + std::abs(s.y) + std::abs(s.z)) / 3.f;
}

float ParticleSystem::SizeOf(const Particle& p, float objectScale) const {
    // Local particles follow the object's present scale instead of one stored at birth.
    const float scale = worldSpace ? p.scale : objectScale;
    return p.startSize * scale * Sample(sizeOverLifetime, p.age / p.lifetime, 1.f);
}

void ParticleSystem::Reflect(Reflector& r) {
    r.Field("duration", duration);
    r.Field("looping", looping);
    r.Field("playOnAwake", playOnAwake);
    r.Field("startDelay", startDelay);
    r.Field("startLifetime", startLifetime);
    r.Field("startSpeed", startSpeed);
    r.Field("startSize", startSize);
    r.Field("startColor", startColor);
    r.Field("gravityModifier", gravityModifier);
    r.Field("maxParticles", maxParticles);
    // This and the two enums below travel as names and are turned back only when reading.
    std::string space = worldSpace ? "World" : "Local";
    r.Field("simulationSpace", space);
    r.Field("rateOverTime", rateOverTime);
    r.Field("bursts", bursts);
    std::string shapeName = ShapeName(shape);
    r.Field("shape", shapeName);
    r.Field("shapeAngle", shapeAngle);
    r.Field("shapeRadius", shapeRadius);
    r.Field("colorOverLifetime", colorOverLifetime);
    r.Field("sizeOverLifetime", sizeOverLifetime);
    std::string blend = blendMode == ParticleBlend::Additive ? "Additive" : "Alpha";
    r.Field("blendMode", blend);
    if (r.writing()) {
        // Run-time state, shown in dumps only.
        r.json()["isPlaying"] = playing_;
        r.json()["particleCount"] = particleCount();
    }
    ReflectRenderer(r);
    if (r.reading()) {
        // Unknown names fall back to world space, Cone and Alpha.
        worldSpace = space != "Local";
        shape = ShapeFromName(shapeName);
        blendMode = blend == "Additive" ? ParticleBlend::Additive : ParticleBlend::Alpha;
        particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    }
}

}  // namespace engine

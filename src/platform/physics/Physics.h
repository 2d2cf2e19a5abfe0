#pragma once
// Scene queries against the colliders of the current PhysicsWorld. Each takes a
// layer mask (bit n: layer n) and a rule for triggers (UseGlobal ignores them).
// Queries allocate nothing once their scratch buffers have grown.
// Added, removed and re-shaped colliders and layer changes count at once; moved
// Transforms are picked up by the first query of a frame (and every fixed step),
// or at once after SyncTransforms().
// A ray may leave out one subtree (`skip`: a Transform and everything under it),
// whose colliders are then never tested: cheaper than filtering their hits.
#include <cstdint>

#include "platform/physics/PhysicsTypes.h"

namespace engine {

class Physics {
public:
    static constexpr int kMaxHits = 256;
    static constexpr float kInfinity = 3.4e38f;

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                        const Transform* skip = nullptr);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        std::uint32_t layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         std::uint32_t layerMask = kAllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Linecast(const Vector3& start, const Vector3& end, std::uint32_t layerMask = kAllLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A sphere swept from `origin`; colliders it already overlaps at the start may be missed.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider on the ray (one hit each), nearest first, at most `capacity`
    // (up to kMaxHits); returns the count written.
    static int RaycastAll(const Vector3& origin, const Vector3& direction, RaycastHit* buffer, int capacity,
                          float maxDistance = kInfinity, std::uint32_t layerMask = kAllLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                          const Transform* skip = nullptr);
    // Colliders touching or inside the sphere, at most `capacity`; returns the count.
    static int OverlapSphere(const Vector3& center, float radius, Collider** buffer, int capacity,
                             std::uint32_t layerMask = kAllLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Moves the query shapes to their Transforms now.
    static void SyncTransforms();

    // Whether two layers' colliders touch each other (the Layers matrix).
    static bool GetIgnoreLayerCollision(int a, int b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);

    static Vector3 gravity();
};

}  // namespace engine

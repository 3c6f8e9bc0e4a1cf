#pragma once
#include <limits>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

// World settings and queries of the running engine's 2D physics. Queries see trigger colliders while
// queriesHitTriggers is on (the default) and only colliders on the layers of `layerMask`.
// Results of the *All queries come sorted: rays by distance, overlaps by depth (z) of the object.
class Physics2D {
public:
    static constexpr int kAllLayers = -1;
    static constexpr int kIgnoreRaycastLayer = 1 << 2;
    static constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vec2 gravity();
    static void SetGravity(Vec2 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    // A ray that starts inside a collider reports it at distance 0.
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool value);
    // Queries first push transforms moved by code into the simulation.
    static bool autoSyncTransforms();
    static void SetAutoSyncTransforms(bool value);
    static void SyncTransforms();

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);

    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                int layerMask = kDefaultRaycastLayers, float minDepth = -kInfinity,
                                float maxDepth = kInfinity);
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                int layerMask = kDefaultRaycastLayers, float minDepth = -kInfinity,
                                                float maxDepth = kInfinity);
    // Fills `results` (cleared first) with hits that pass the filter; returns their count.
    static int Raycast(Vec2 origin, Vec2 direction, const ContactFilter2D& filter, std::vector<RaycastHit2D>& results,
                       float distance = kInfinity);
    static RaycastHit2D Linecast(Vec2 start, Vec2 end, int layerMask = kDefaultRaycastLayers);

    static Collider2D* OverlapPoint(Vec2 point, int layerMask = kDefaultRaycastLayers, float minDepth = -kInfinity,
                                    float maxDepth = kInfinity);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kDefaultRaycastLayers,
                                                    float minDepth = -kInfinity, float maxDepth = kInfinity);
    static int OverlapPoint(Vec2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results);
    static Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = kDefaultRaycastLayers,
                                     float minDepth = -kInfinity, float maxDepth = kInfinity);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask = kDefaultRaycastLayers,
                                                     float minDepth = -kInfinity, float maxDepth = kInfinity);
    static int OverlapCircle(Vec2 center, float radius, const ContactFilter2D& filter, std::vector<Collider2D*>& results);
    // `angle` in degrees.
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle, int layerMask = kDefaultRaycastLayers,
                                  float minDepth = -kInfinity, float maxDepth = kInfinity);
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                  int layerMask = kDefaultRaycastLayers, float minDepth = -kInfinity,
                                                  float maxDepth = kInfinity);
    static int OverlapBox(Vec2 center, Vec2 size, float angle, const ContactFilter2D& filter,
                          std::vector<Collider2D*>& results);
    static Collider2D* OverlapArea(Vec2 cornerA, Vec2 cornerB, int layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapAreaAll(Vec2 cornerA, Vec2 cornerB, int layerMask = kDefaultRaycastLayers);
    // Colliders overlapping `collider` (itself excluded).
    static int OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& results);

    static ColliderDistance2D Distance(const Collider2D& a, const Collider2D& b);
    static bool IsTouching(const Collider2D& a, const Collider2D& b);
    static bool IsTouchingLayers(const Collider2D& c, int layerMask = kAllLayers);
};

} // namespace engine

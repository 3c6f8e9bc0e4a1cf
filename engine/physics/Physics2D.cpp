/*
 * Answers ray, point, shape and distance queries against the physics world, and passes settings
 * and collision ignores on to it. A query builds an accept filter from a mask or a
 * ContactFilter2D, lets the world catch up with moved transforms, gathers candidate fixtures from
 * the broadphase and then tests them exactly. Fixtures are folded into their colliders, so a
 * collider appears once in an answer. Overlap answers are sorted by depth and ray answers by
 * distance, which is why the single-result calls can take the front element. Those calls share
 * static scratch lists, while the others fill a list of their own or the caller's.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/ScratchList.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {
namespace {
// Rays of "infinite" length stop here; the play area is a few dozen units across.
constexpr float kFarAway = 1e5f;

// The fixture's user data carries its collider; the query callbacks skip fixtures where it is
// null.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Queries call this first, so that objects moved since the last step are found where they are now.
// With autoSyncTransforms off they see the bodies as last synced. Returns null when there is no
// world, which callers answer with an empty result.
PhysicsWorld* Ready() {
    PhysicsWorld* w = PhysicsWorld::Get();
    if (w && w->autoSyncTransforms) w->SyncTransforms();
    return w;
}

// The filters and tests below are plain lambdas handed down as templates: a query allocates nothing
// but the list it answers, and a query into the caller's list keeps that list's room.
auto ByMask(int layerMask, float minDepth, float maxDepth) {
    // The trigger setting is read once, when the filter is made, and then holds for the whole
    // query; without a world triggers count as accepted.
    PhysicsWorld* w = PhysicsWorld::Find();
    bool triggers = !w || w->queriesHitTriggers;
    return [=](const Collider2D& c) {
        if (!triggers && c.isTrigger()) return false;
        // Masking with 31 keeps the shift in range, and the unsigned cast makes bit 31 behave like
        // the others. An object on layer 8 passes when the mask contains 256.
        if (!((static_cast<unsigned>(layerMask) >> (c.gameObject()->layer & 31)) & 1u)) return false;
        float z = c.transform()->position().z;
        return z >= minDepth && z <= maxDepth;
    };
}

auto ByFilter(const ContactFilter2D& f) {
    // Holds the filter by reference, so the result must not outlive the caller's filter; here it
    // is used up within the same call.
    return [&f](const Collider2D& c) { return f.Accepts(c); };
}

// Nearest first; at one depth the older collider first, so that the answer never hangs on how the
// broadphase trees happen to be built.
void SortByDepth(std::vector<Collider2D*>& list) {
    std::sort(list.begin(), list.end(), [](Collider2D* a, Collider2D* b) {
        float za = a->transform()->position().z, zb = b->transform()->position().z;
        if (za != zb) return za < zb;
        return a->GetInstanceID() < b->GetInstanceID();
    });
}

void AddUnique(std::vector<Collider2D*>& list, Collider2D* c) {
    if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
}

// Colliders whose fixtures pass `test`, among those whose boxes touch `box`, into `found` (cleared
// first), sorted by depth.
template <class AcceptFn, class TestFn>
void QueryBox(PhysicsWorld& w, const b2AABB& box, const AcceptFn& accept, const TestFn& test, std::vector<Collider2D*>& found) {
    // Box2D reports fixtures, not colliders, and a compound collider may be reported several
    // times. Returning true keeps the search going, so a rejected fixture never ends it.
    struct Q : b2QueryCallback {
        const AcceptFn* accept;
        const TestFn* test;
        std::vector<Collider2D*>* found;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (!c || !(*accept)(*c)) return true;
            // A collider already found needs no further exact test. One whose earlier fixture
            // failed is not in the list yet, so its other fixtures still get their chance.
            if (std::find(found->begin(), found->end(), c) != found->end()) return true;
            if ((*test)(f)) found->push_back(c);
            return true;
        }
    } q;
    found.clear();
    q.accept = &accept;
    q.test = &test;
    q.found = &found;
    w.QueryAABB(&q, box);
    SortByDepth(found);
}

template <class AcceptFn>
void PointQuery(Vec2 p, const AcceptFn& accept, std::vector<Collider2D*>& found) {
    // Cleared before the world check, so that a reused list never keeps old results when there is
    // no world.
    found.clear();
    PhysicsWorld* w = Ready();
    if (!w) return;
    // The tiny margin only widens the broadphase search; TestPoint then decides at the exact
    // point. Box2D's edge and chain shapes have no inside and never pass that test.
    b2AABB box;
    box.lowerBound = b2Vec2(p.x - 1e-4f, p.y - 1e-4f);
    box.upperBound = b2Vec2(p.x + 1e-4f, p.y + 1e-4f);
    b2Vec2 bp = ToB2(p);
    QueryBox(*w, box, accept, [bp](b2Fixture* f) { return f->TestPoint(bp); }, found);
}

template <class AcceptFn>
void ShapeQuery(const b2Shape& shape, const b2Transform& xf, const AcceptFn& accept, std::vector<Collider2D*>& found) {
    found.clear();
    PhysicsWorld* w = Ready();
    if (!w) return;
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    QueryBox(*w, box, accept, [&](b2Fixture* f) {
        return b2TestOverlap(&shape, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform());
    }, found);
}

b2PolygonShape BoxShape(Vec2 size) {
    b2PolygonShape s;
    // SetAsBox takes half extents. The floor keeps a flat box a valid polygon: size (2, 0) becomes
    // half extents 1 and 0.0001, and a negative size acts like its absolute value.
    s.SetAsBox(std::max(std::fabs(size.x) * 0.5f, 1e-4f), std::max(std::fabs(size.y) * 0.5f, 1e-4f));
    return s;
}

// Lists the queries answering one collider or hit fill and keep: queries run on the main thread only,
// and none runs inside another.
std::vector<Collider2D*>& FoundScratch() {
    static std::vector<Collider2D*> found;
    return found;
}
std::vector<Collider2D*>& StartInsideScratch() {
    static std::vector<Collider2D*> found;
    return found;
}
std::vector<RaycastHit2D>& HitScratch() {
    static std::vector<RaycastHit2D> hits;
    return hits;
}

// Fills `hits` with at most one entry per collider, nearest first. Colliders already containing
// the origin are added first, if the world allows it, and the ray cast then adds the rest.
template <class AcceptFn>
void RayQuery(Vec2 origin, Vec2 direction, float distance, const AcceptFn& accept, std::vector<RaycastHit2D>& hits) {
    hits.clear();
    PhysicsWorld* w = Ready();
    // Written as a negation so that NaN is refused along with negative distances.
    if (!w || !(distance >= 0)) return;
    Vec2 dir = direction.Normalized();
    auto fill = [](RaycastHit2D& h, Collider2D* c) {
        h.collider = c;
        h.rigidbody = c->attachedRigidbody();
        h.transform = c->transform();
    };
    if (w->queriesStartInColliders) {
        std::vector<Collider2D*>& inside = StartInsideScratch();
        PointQuery(origin, accept, inside);
        for (Collider2D* c : inside) {
            RaycastHit2D h;
            fill(h, c);
            h.point = origin;
            h.centroid = origin;
            // No surface is crossed at the start, so the normal simply faces back along the ray.
            // The distance keeps its default.
            h.normal = -dir;
            hits.push_back(h);
        }
    }
    // Fractions are relative to this length, so on an infinite ray a hit 50 units away gets the
    // fraction 0.0005.
    float len = std::isfinite(distance) ? distance : kFarAway;
    // A zero direction or length casts no ray, but the colliders around the origin are still
    // reported.
    if (dir.SqrLength() > 0 && len > 0) {
        struct R : b2RayCastCallback {
            const AcceptFn* accept;
            std::vector<RaycastHit2D>* hits;
            // Number of entries at the front of `hits` that came from the start point; the ray
            // must not overwrite them.
            size_t inside;
            float len;
            Vec2 origin, dir;
            float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
                Collider2D* c = ColliderOf(f);
                // For Box2D, -1 means ignore this fixture and go on. The 1 returned below leaves
                // the ray unclipped, so that farther colliders are reported too.
                if (!c || !(*accept)(*c)) return -1;
                for (size_t i = 0; i < hits->size(); ++i) {
                    RaycastHit2D& h = (*hits)[i];
                    if (h.collider != c) continue;
                    // Fixtures arrive in no set order, so a compound collider keeps its nearest
                    // one. With a length of 10, fraction 0.6 stores distance 6, and a later 0.2
                    // replaces it with 2.
                    if (i >= inside && fraction * len < h.distance) {
                        h.point = FromB2(point);
                        h.normal = FromB2(normal);
                        h.distance = fraction * len;
                    }
                    return 1;
                }
                RaycastHit2D h;
                h.collider = c;
                h.rigidbody = c->attachedRigidbody();
                h.transform = c->transform();
                h.point = FromB2(point);
                h.normal = FromB2(normal);
                h.distance = fraction * len;
                hits->push_back(h);
                return 1;
            }
        } r;
        r.accept = &accept;
        r.hits = &hits;
        r.inside = hits.size();
        r.len = len;
        r.origin = origin;
        r.dir = dir;
        Vec2 end = origin + dir * len;
        // Far from the world origin a short step can round away: adding 0.01 to 1000000 in floats
        // changes nothing. Box2D asserts on a ray of zero length, so such a ray is skipped.
        if (Vec2::Distance(origin, end) > 0) w->RayCast(&r, ToB2(origin), ToB2(end));
    }
    for (auto& h : hits) {
        h.fraction = len > 0 ? h.distance / len : 0.f;
        // A ray has no width, so the centroid is the hit point itself.
        h.centroid = h.point;
    }
    // Stability matters here: colliders containing the origin share one distance and should stay
    // in the depth order PointQuery gave them.
    StableSortShort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
}

Collider2D* First(const std::vector<Collider2D*>& v) { return v.empty() ? nullptr : v.front(); }
} // namespace

// Without a world the getters here and below answer with defaults, and the setters do nothing, so
// a value set then is not remembered.
Vec2 Physics2D::gravity() {
    PhysicsWorld* w = PhysicsWorld::Get();
    return w ? w->gravity() : Vec2{0, -9.81f};
}
void Physics2D::SetGravity(Vec2 g) {
    if (auto* w = PhysicsWorld::Get()) w->SetGravity(g);
}
bool Physics2D::queriesHitTriggers() {
    auto* w = PhysicsWorld::Get();
    return !w || w->queriesHitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool v) {
    if (auto* w = PhysicsWorld::Get()) w->queriesHitTriggers = v;
}
bool Physics2D::queriesStartInColliders() {
    auto* w = PhysicsWorld::Get();
    return !w || w->queriesStartInColliders;
}
void Physics2D::SetQueriesStartInColliders(bool v) {
    if (auto* w = PhysicsWorld::Get()) w->queriesStartInColliders = v;
}
bool Physics2D::autoSyncTransforms() {
    auto* w = PhysicsWorld::Get();
    return !w || w->autoSyncTransforms;
}
void Physics2D::SetAutoSyncTransforms(bool v) {
    if (auto* w = PhysicsWorld::Get()) w->autoSyncTransforms = v;
}
void Physics2D::SyncTransforms() {
    if (auto* w = PhysicsWorld::Get()) w->SyncTransforms();
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (auto* w = PhysicsWorld::Get()) w->IgnoreLayerCollision(a, b, ignore);
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    auto* w = PhysicsWorld::Get();
    // Unlike the query switches above, a missing world means false here: nothing is ignored.
    return w && w->GetIgnoreLayerCollision(a, b);
}
void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b) return;
    if (auto* w = PhysicsWorld::Get()) w->IgnoreCollision(a, b, ignore);
}
bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    auto* w = PhysicsWorld::Get();
    return w && w->GetIgnoreCollision(a, b);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask, float minDepth, float maxDepth) {
    std::vector<RaycastHit2D>& hits = HitScratch();
    RayQuery(origin, direction, distance, ByMask(layerMask, minDepth, maxDepth), hits);
    // The hit is copied out, so it stays valid after the next query reuses the scratch list.
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, int layerMask,
                                                float minDepth, float maxDepth) {
    std::vector<RaycastHit2D> hits;
    RayQuery(origin, direction, distance, ByMask(layerMask, minDepth, maxDepth), hits);
    return hits;
}

int Physics2D::Raycast(Vec2 origin, Vec2 direction, const ContactFilter2D& filter, std::vector<RaycastHit2D>& results,
                       float distance) {
    RayQuery(origin, direction, distance, ByFilter(filter), results);
    return static_cast<int>(results.size());
}

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, int layerMask) {
    // RayQuery normalizes the direction, and the full length is the distance, so fraction runs
    // from 0 at `start` to 1 at `end`. From (0, 0) to (3, 4) the ray is 5 long. Equal points leave
    // only the colliders containing that point.
    return Raycast(start, end - start, Vec2::Distance(start, end), layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vec2 p, int mask, float minD, float maxD) {
    PointQuery(p, ByMask(mask, minD, maxD), FoundScratch());
    return First(FoundScratch());
}
std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 p, int mask, float minD, float maxD) {
    std::vector<Collider2D*> found;
    PointQuery(p, ByMask(mask, minD, maxD), found);
    return found;
}
int Physics2D::OverlapPoint(Vec2 p, const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
    PointQuery(p, ByFilter(filter), results);
    return static_cast<int>(results.size());
}

namespace {
template <class AcceptFn>
void Circle(Vec2 c, float r, const AcceptFn& accept, std::vector<Collider2D*>& found) {
    b2CircleShape s;
    // A negative radius counts as its absolute value, and zero still leaves a tiny circle to test
    // with.
    s.m_radius = std::max(std::fabs(r), 1e-4f);
    ShapeQuery(s, b2Transform(ToB2(c), b2Rot(0)), accept, found);
}
template <class AcceptFn>
void Box(Vec2 c, Vec2 size, float angle, const AcceptFn& accept, std::vector<Collider2D*>& found) {
    b2PolygonShape s = BoxShape(size);
    // `angle` is in degrees, while b2Rot expects radians.
    ShapeQuery(s, b2Transform(ToB2(c), b2Rot(angle * kDeg2Rad)), accept, found);
}
} // namespace

Collider2D* Physics2D::OverlapCircle(Vec2 c, float r, int mask, float minD, float maxD) {
    Circle(c, r, ByMask(mask, minD, maxD), FoundScratch());
    return First(FoundScratch());
}
std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 c, float r, int mask, float minD, float maxD) {
    std::vector<Collider2D*> found;
    Circle(c, r, ByMask(mask, minD, maxD), found);
    return found;
}
int Physics2D::OverlapCircle(Vec2 c, float r, const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
    Circle(c, r, ByFilter(filter), results);
    return static_cast<int>(results.size());
}
Collider2D* Physics2D::OverlapBox(Vec2 c, Vec2 size, float angle, int mask, float minD, float maxD) {
    Box(c, size, angle, ByMask(mask, minD, maxD), FoundScratch());
    return First(FoundScratch());
}
std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 c, Vec2 size, float angle, int mask, float minD, float maxD) {
    std::vector<Collider2D*> found;
    Box(c, size, angle, ByMask(mask, minD, maxD), found);
    return found;
}
int Physics2D::OverlapBox(Vec2 c, Vec2 size, float angle, const ContactFilter2D& filter, std::vector<Collider2D*>& results) {
    Box(c, size, angle, ByFilter(filter), results);
    return static_cast<int>(results.size());
}
Collider2D* Physics2D::OverlapArea(Vec2 a, Vec2 b, int mask) {
    // The corners may come in any order: (4, 1) and (0, 3) give size (4, 2) around the centre (2,
    // 2). Depth is not limited.
    Vec2 size{std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    Box((a + b) * 0.5f, size, 0, ByMask(mask, -kInfinity, kInfinity), FoundScratch());
    return First(FoundScratch());
}
std::vector<Collider2D*> Physics2D::OverlapAreaAll(Vec2 a, Vec2 b, int mask) {
    Vec2 size{std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    std::vector<Collider2D*> found;
    Box((a + b) * 0.5f, size, 0, ByMask(mask, -kInfinity, kInfinity), found);
    return found;
}

// Runs one box query per fixture of the collider and merges the answers. The filter is applied to
// the other colliders, not to `collider` itself.
int Physics2D::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& results) {
    results.clear();
    PhysicsWorld* w = Ready();
    if (!w || collider.fixtures_.empty()) return 0;
    auto accept = ByFilter(filter);
    // QueryBox clears this list on each pass, so every part has to be merged into `results` before
    // the next fixture is handled.
    std::vector<Collider2D*>& part = FoundScratch();
    for (b2Fixture* f : collider.fixtures_) {
        b2AABB box;
        const b2Transform& xf = f->GetBody()->GetTransform();
        f->GetShape()->ComputeAABB(&box, xf, 0);
        QueryBox(*w, box, accept, [&](b2Fixture* g) {
            return ColliderOf(g) != &collider &&
                   b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, xf, g->GetBody()->GetTransform());
        }, part);
        for (Collider2D* c : part)
            if (c != &collider) AddUnique(results, c);
    }
    // Each part was sorted only within itself, so the merged list needs sorting again.
    SortByDepth(results);
    return static_cast<int>(results.size());
}

// Compares every fixture pair and keeps the smallest distance, so the cost grows with the product
// of the two fixture counts. Without a world, or when either collider has no fixtures, the default
// result is returned.
ColliderDistance2D Physics2D::Distance(const Collider2D& a, const Collider2D& b) {
    ColliderDistance2D best;
    PhysicsWorld* w = Ready();
    if (!w || a.fixtures_.empty() || b.fixtures_.empty()) return best;
    for (b2Fixture* fa : a.fixtures_) {
        for (b2Fixture* fb : b.fixtures_) {
            b2DistanceInput in;
            in.proxyA.Set(fa->GetShape(), 0);
            in.proxyB.Set(fb->GetShape(), 0);
            in.transformA = fa->GetBody()->GetTransform();
            in.transformB = fb->GetBody()->GetTransform();
            // Includes the shapes' radii, so a circle is measured from its rim and not from its
            // centre.
            in.useRadii = true;
            b2SimplexCache cache;
            // b2Distance reads the cache as a starting guess; a count of zero tells it there is
            // none.
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &in);
            bool overlap = b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, in.transformA, in.transformB);
            // b2Distance does not go below zero, so overlapping pairs are marked with -0.0001. The
            // sign tells that they overlap; the size is no penetration depth.
            float d = overlap ? -std::max(out.distance, 1e-4f) : out.distance;
            // The first pair is taken whatever its distance; later ones must be strictly closer,
            // so on a tie the earlier pair stays.
            if (!best.isValid || d < best.distance) {
                best.isValid = true;
                best.distance = d;
                best.pointA = FromB2(out.pointA);
                best.pointB = FromB2(out.pointB);
                best.normal = (best.pointB - best.pointA).Normalized();
            }
        }
    }
    return best;
}

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) { return a.IsTouching(b); }
bool Physics2D::IsTouchingLayers(const Collider2D& c, int mask) { return c.IsTouchingLayers(mask); }

} // namespace engine

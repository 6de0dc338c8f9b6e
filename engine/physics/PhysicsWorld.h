#pragma once
// The Bullet world behind every collider and body, joined to the frame as a System.
//
// Each physics step (after the FixedUpdate handlers):
//   1. the step hooks run (the vehicle package applies its inputs here);
//   2. changes made by the game since the last step reach Bullet: new, removed or resized
//      colliders, body settings, static and kinematic objects moved by script (kinematic bodies
//      are moved over the step so they push, dynamic bodies placed by script are teleported);
//   3. Bullet advances exactly one fixed step;
//   4. dynamic poses are written back to the transforms;
//   5. this step's touching collider pairs are compared with the last step's, giving enter,
//      stay and exit events, which are dispatched only now, never from inside Bullet.
//
// Contact handler contract: a handler may move, activate, deactivate or destroy anything and may
// cast rays. Once a handler has destroyed or deactivated either side of a pair, the rest of that
// pair's calls are skipped. A pair that is removed (an object deactivated, a collider disabled)
// gets its exit on the next step, delivered only to the side still active. Pairs whose collider
// is destroyed get no exit. Handlers are called on every component of an active object, enabled or
// not. A scene unload forgets every pair without events.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/core/World.h"

class btDiscreteDynamicsWorld;
class btDynamicsWorld;
class btCollisionObject;
class btPersistentManifold;

namespace rr {

class Collider;
class Rigidbody;
struct RaycastHit;

class PhysicsWorld : public System {
public:
    /// Shorthand for the running Engine's physics world; it joins the frame as a System.
    static PhysicsWorld& Get() { return *current_; }
    /// At program exit: lets go of the components that still hold Bullet objects.
    ~PhysicsWorld() override;

    /// Shows interpolated poses on frames without a physics step.
    void BeginFrame() override;
    /// One physics step: hooks, sync, Bullet, write-back, contact events.
    void FixedStep(float dt) override;
    /// Forgets the old scene's pairs without events.
    void SceneUnloading() override;

    /// Brings Bullet up to date with the scene without stepping (queries call this).
    void Sync();

    /// Forgets pairs, hooks, layer settings and gravity (test set-up). Live colliders stay; an
    /// empty world gets a new Bullet world, so what ran before leaves nothing behind.
    void Reset();

    /// Layer-pair matrix: whether objects on layers a and b (0..31) pass through each other.
    void IgnoreLayerCollision(int a, int b, bool ignore);
    /// True when layers a and b pass through each other.
    bool GetIgnoreLayerCollision(int a, int b) const;

    /// Nearest hit along a ray; see Physics::Raycast.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                 uint32_t layerMask, bool hitTriggers);

    /// Runs before every Bullet step, before the scene is pushed to Bullet (so what it moves or
    /// sets counts in that step). Returns an id.
    int AddStepHook(std::function<void(float dt)> hook);
    /// Removes the hook with that id.
    void RemoveStepHook(int id);

    /// The Bullet world, for the vehicle package (it adds its actions here).
    btDynamicsWorld* dynamicsWorld() const;

    /// Counters for tests and benchmarks.
    int stepCount() const { return steps_; }
    /// Changes whenever Bullet gains or loses an object or anything in it may have moved (a sync,
    /// a step); a cache of what lies near a place keys on it.
    uint64_t bulletVersion() const { return bulletVersion_; }
    /// Collider pairs touching after the last step.
    size_t touchingPairs() const { return pairs_.size(); }

    // Used by colliders and bodies as they come and go.
    /// A collider became active and enabled.
    void AddCollider(Collider* c);
    /// A collider stopped being so (or is going).
    void RemoveCollider(Collider* c);
    /// A body became active and enabled.
    void AddBody(Rigidbody* b);
    /// A body stopped being so (or is going).
    void RemoveBody(Rigidbody* b);
    /// Something changed that the next query must see.
    void MarkPending() { pending_ = true; }

private:
    friend class Engine;
    static inline PhysicsWorld* current_ = nullptr;
    PhysicsWorld();
    struct Bullet;
    struct PairKey {
        Handle a, b;
        friend bool operator==(const PairKey& x, const PairKey& y) { return x.a == y.a && x.b == y.b; }
    };
    struct PairKeyHash {
        size_t operator()(const PairKey& k) const noexcept {
            uint64_t h = (uint64_t(k.a.index) << 32 | k.a.generation) * 0x9E3779B97F4A7C15ull;
            return size_t(h ^ ((uint64_t(k.b.index) << 32 | k.b.generation) + (h >> 29)));
        }
    };
    struct RawPoint {
        glm::vec3 onA, onB, normalOnB;  // normal points from B towards A
        float distance, impulse;
    };
    struct Pair {
        Ref<Collider> a, b;
        bool trigger = false;
        glm::vec3 velA{0}, velB{0};  // at the first contact point, before the step
        std::vector<RawPoint> points;
    };
    enum class Phase { Enter, Stay, Exit };

    void Rehome(Collider* c);
    void DetachCollider(Collider* c);
    void AttachCollider(Collider* c, Rigidbody* home);
    void RebuildCompound(Rigidbody* b);
    void AddBodyToBullet(Rigidbody* b);
    void RemoveBodyFromBullet(Rigidbody* b);
    void AddOwnObject(Collider* c);
    void RemoveOwnObject(Collider* c);
    void PushPoses();
    void WriteBack();
    void ApplyInterpolation(float alpha);
    void CollectPairs(std::vector<Pair>& out);
    void DispatchContacts();
    bool Dispatch(const Pair& p, Phase phase);
    Collider* ColliderOf(const btCollisionObject* o, int childIndex) const;
    glm::vec3 VelocityAt(const Collider* c, const glm::vec3& point) const;
    static bool Alive(const Collider* c);
    static bool ShouldPair(const btCollisionObject* a, const btCollisionObject* b);
    static bool RayAccepts(const btCollisionObject* o, uint32_t mask, bool triggers);
    friend struct PairFilter;
    friend struct RayCallback;

    void NewBullet();
    std::unique_ptr<Bullet> bullet_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Pair> pairs_;  // touching after the last step
    std::unordered_map<PairKey, size_t, PairKeyHash> pairIndex_;
    std::unordered_map<PairKey, size_t, PairKeyHash> stepIndex_;  // scratch of CollectPairs, kept for its buckets
    std::vector<std::pair<int, std::function<void(float)>>> hooks_;
    int nextHook_ = 1;
    uint32_t layerMatrix_[32];  // bit b of row a: layers a and b collide
    bool refilterAll_ = false;
    glm::vec3 appliedGravity_{0, -9.81f, 0};
    double accumulator_ = 0;
    int steps_ = 0;
    uint64_t bulletVersion_ = 0;
    bool pending_ = false;  // colliders or bodies came, went or changed since the last sync
    int sceneGeneration_ = 0;
};

}  // namespace rr

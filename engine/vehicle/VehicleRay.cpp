#include "engine/vehicle/VehicleRay.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <LinearMath/btAabbUtil2.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace rr {
namespace {

// The physics world tags a body's Bullet object with user index 1 and a collider's own object
// (static colliders, triggers) with 0; the user pointer is the component either way.
int LayerOf(const btCollisionObject* o) {
    // An object without a user pointer counts as layer 0. The index must be checked first, since
    // it alone tells which type the pointer may be cast to.
    const GameObject* go = nullptr;
    if (o->getUserIndex() == 1)
        go = static_cast<const Rigidbody*>(o->getUserPointer())->gameObject();
    else if (o->getUserPointer())
        go = static_cast<const Collider*>(o->getUserPointer())->gameObject();
    return go ? go->layer() : 0;
}

struct Ray {
    btVector3 from, to;
};

struct Best {
    // Real hits lie in 0..1, so starting at 2 lets the first one win; a null object means nothing
    // was met.
    btScalar fraction = 2;
    btVector3 normal{0, 1, 0};
    const btCollisionObject* object = nullptr;
};

// Exact ray against a box, in the box's own frame (slab test). Bullet's general convex ray test
// strays by tens of centimetres on a long road slab, which would make springs jump.
bool RayBox(const btVector3& half, const btTransform& pose, const Ray& ray, btScalar& fraction, btVector3& normal) {
    // Example: half height 1, ray from y = 3 to y = -1 in the box's frame. Then a = 3 and d = -4,
    // giving t0 = 1 and t1 = 0.5; the swap makes the entry 0.5 and the normal +Y.
    const btTransform inv = pose.inverse();
    const btVector3 a = inv * ray.from;
    const btVector3 d = inv * ray.to - a;
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up, and the ray is either outside
        // them all the way or not limited by them.
        if (std::fabs(d[i]) < 1e-12f) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - a[i]) / d[i];
        btScalar t1 = (half[i] - a[i]) / d[i];
        btScalar s = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        // Since leave starts at 1, a box beyond the ray's end fails the next test.
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // starts inside: not a surface met on the way
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    fraction = enter;
    normal = pose.getBasis() * n;
    return true;
}

// A ray against one shape, boxes exactly, compounds child by child, anything else through Bullet.
void TestShape(const btCollisionObject* o, const btCollisionShape* shape, const btTransform& pose, const Ray& ray,
               Best& best) {
    btScalar f = 0;
    btVector3 n;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const auto* box = static_cast<const btBoxShape*>(shape);
        // The strict comparison keeps the earlier object when two hits are equally far.
        if (RayBox(box->getHalfExtentsWithMargin(), pose, ray, f, n) && f < best.fraction) best = {f, n, o};
        return;
    }
    if (shape->isCompound()) {
        const auto* c = static_cast<const btCompoundShape*>(shape);
        // Children report the outer object `o`, so the caller gets the body and not a part of it.
        for (int i = 0; i < c->getNumChildShapes(); ++i)
            TestShape(o, c->getChildShape(i), pose * c->getChildTransform(i), ray, best);
        return;
    }
    btCollisionWorld::ClosestRayResultCallback cb(ray.from, ray.to);
    btTransform fromT, toT;
    fromT.setIdentity();
    toT.setIdentity();
    fromT.setOrigin(ray.from);
    toT.setOrigin(ray.to);
    btCollisionObjectWrapper wrap(nullptr, shape, o, pose, -1, -1);
    btCollisionWorld::rayTestSingleInternal(fromT, toT, &wrap, cb);
    if (cb.hasHit() && cb.m_closestHitFraction < best.fraction)
        best = {cb.m_closestHitFraction, cb.m_hitNormalWorld.normalized(), o};
}

// Whether a ray meets a collision object at all: not the caster's own body, not a trigger, not a
// layer the caster passes through.
bool Accepts(const btCollisionObject* o, const btCollisionObject* ignore, int layer) {
    if (o == ignore || !o->hasContactResponse()) return false;
    return !PhysicsWorld::Get().GetIgnoreLayerCollision(layer & 31, LayerOf(o) & 31);
}

// Walks the broadphase along the ray and tests every accepted object it passes.
struct Walk : btBroadphaseRayCallback {
    Walk(const Ray& r, const btCollisionObject* ignore, int layer) : ray(r), ignore(ignore), layer(layer) {
        btVector3 dir = (r.to - r.from);
        const btScalar len = dir.length();
        dir /= len;
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1u : 0u;
        }
        m_lambda_max = len;
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (Accepts(o, ignore, layer)) TestShape(o, o->getCollisionShape(), o->getWorldTransform(), ray, best);
        return true;
    }
    Ray ray;
    const btCollisionObject* ignore;
    int layer;
    Best best;
};

// Gathers the accepted objects whose broadphase boxes meet a box.
struct Gather : btBroadphaseAabbCallback {
    Gather(const btCollisionObject* ignore, int layer, std::vector<const btCollisionObject*>& out)
        : ignore(ignore), layer(layer), out(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (Accepts(o, ignore, layer)) out.push_back(o);
        return true;
    }
    const btCollisionObject* ignore;
    int layer;
    std::vector<const btCollisionObject*>& out;
};

bool Cast(const btVector3& from, const btVector3& to, const btCollisionObject* ignore, int layer, Best& out) {
    // Squared length: rays shorter than a micrometre count as a miss.
    if ((to - from).length2() < 1e-12f) return false;
    btDynamicsWorld* world = PhysicsWorld::Get().dynamicsWorld();
    Walk walk({from, to}, ignore, layer);
    world->getBroadphase()->rayTest(from, to, walk);
    if (!walk.best.object || walk.best.fraction > 1) return false;
    out = walk.best;
    return true;
}

}  // namespace

bool CastSolidRay(const glm::vec3& from, const glm::vec3& to, const btCollisionObject* ignore, int layer,
                  SolidHit& hit) {
    Best b;
    if (!Cast(bt::ToBt(from), bt::ToBt(to), ignore, layer, b)) return false;
    hit.fraction = b.fraction;
    // The fraction is linear along the ray: 0.25 on a 2 m ray puts the point 0.5 m from the start.
    hit.point = from + (to - from) * b.fraction;
    hit.normal = bt::ToGlm(b.normal);
    return true;
}

void* WheelRaycaster::castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) {
    const int layer = layer_ ? *layer_ : 0;
    const btBroadphaseProxy* own = self_->getBroadphaseHandle();
    const uint64_t version = PhysicsWorld::Get().bulletVersion();
    if (own && (version != nearVersion_ || layer != nearLayer_)) {
        // The body's box grown by a wheel ray's length each way holds every wheel's ray, however
        // the body lies.
        const btScalar reach = (to - from).length() * btScalar(1.25) + btScalar(0.5);
        nearMin_ = own->m_aabbMin - btVector3(reach, reach, reach);
        nearMax_ = own->m_aabbMax + btVector3(reach, reach, reach);
        near_.clear();
        Gather gather(self_, layer, near_);
        PhysicsWorld::Get().dynamicsWorld()->getBroadphase()->aabbTest(nearMin_, nearMax_, gather);
        nearVersion_ = version;
        nearLayer_ = layer;
    }
    Best b;
    const auto inside = [this](const btVector3& p) {
        return p.x() >= nearMin_.x() && p.y() >= nearMin_.y() && p.z() >= nearMin_.z() && p.x() <= nearMax_.x() &&
               p.y() <= nearMax_.y() && p.z() <= nearMax_.z();
    };
    const bool inBox = own && nearVersion_ == version && inside(from) && inside(to);
    if (inBox) {
        if ((to - from).length2() < 1e-12f) return nullptr;
        const Ray ray{from, to};
        btVector3 lo = from, hi = from;
        lo.setMin(to);
        hi.setMax(to);
        for (const btCollisionObject* o : near_) {
            const btBroadphaseProxy* p = o->getBroadphaseHandle();
            if (p && !TestAabbAgainstAabb2(lo, hi, p->m_aabbMin, p->m_aabbMax)) continue;  // not on this ray's way
            TestShape(o, o->getCollisionShape(), o->getWorldTransform(), ray, b);
        }
        if (!b.object || b.fraction > 1) return nullptr;
    } else if (!Cast(from, to, self_, layer, b)) {
        return nullptr;
    }
    result.m_hitPointInWorld = from.lerp(to, b.fraction);
    result.m_hitNormalInWorld = b.normal;
    result.m_distFraction = b.fraction;
    return const_cast<btCollisionObject*>(b.object);
}

}  // namespace rr

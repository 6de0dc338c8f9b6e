/*
 * Keeps a Bullet dynamics world matched to the scene's Collider and Rigidbody components, steps
 * it, writes the results back to transforms, and turns contacts into component events.
 * Registration calls mostly set flags; Sync later turns those flags into shapes, compounds and
 * world membership. A fixed step runs hooks, Sync, the Bullet step, WriteBack and DispatchContacts
 * in that order, since each stage reads what the one before it left. The seen_ snapshots tell a
 * script's transform change from one written here. Pairs remembered from the previous step decide
 * between enter, stay and exit, and ray casts run Sync first when changes are pending.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <btBulletDynamicsCommon.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace rr {

namespace {

constexpr int kBodyTag = 1;  // userIndex of a Rigidbody's btRigidBody; 0 is a collider's own object

// The scale of each axis is the length of its matrix column, so the result is never negative and a
// mirrored axis reads like an unmirrored one.
glm::vec3 LossyScale(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

// The tolerance is per axis and absolute, which absorbs the rounding noise of recomputed matrices:
// 1.000001 matches 1, while 1.0001 does not.
bool NearlyEqual(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = glm::abs(a - b);
    return d.x < 1e-5f && d.y < 1e-5f && d.z < 1e-5f;
}

// The absolute value makes q and -q equal, as they are the same rotation. For unit quaternions the
// dot product is the cosine of half the angle between them, so the limit is roughly a thousandth
// of a radian.
bool NearlyEqual(const glm::quat& a, const glm::quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-7f; }

// A strict order on handles, used to store the two sides of a contact pair the same way round
// every time. The generation separates two objects that used the same slot.
bool Before(Handle a, Handle b) { return a.index != b.index ? a.index < b.index : a.generation < b.generation; }

// The two sides of a contact meet halfway: friction and bounce are averaged, so a slippery
// road stays slippery under grippy tyres (Bullet would multiply them).
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}

// An object counts as going when it or an ancestor is being destroyed, so the walk runs up to the
// root. Null gives false.
bool Destroying(const GameObject* o) {
    for (; o; o = o->parent())
        if (o->destroying()) return true;
    return false;
}

// Null stays null; an object without a parent is its own root.
const GameObject* RootOf(const GameObject* o) {
    while (o && o->parent()) o = o->parent();
    return o;
}

}  // namespace

/// Decides which broadphase pairs Bullet looks at closely: the layer matrix, no static against
/// static, a body never against its own triggers, and no solid contact without a dynamic body.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        return PhysicsWorld::ShouldPair(static_cast<const btCollisionObject*>(p0->m_clientObject),
                                        static_cast<const btCollisionObject*>(p1->m_clientObject));
    }
};

// The world keeps pointers to the configuration, dispatcher, broadphase and solver. Members are
// built in declaration order and destroyed in reverse, so these must stay declared before the
// world.
struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
};

PhysicsWorld::PhysicsWorld() {
    // These two callbacks are globals of Bullet, so they set the mixing rule for the whole process
    // and not just for this world.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    NewBullet();
    // All bits set means that each of the 32 layers collides with every other and with itself.
    std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), 0xFFFFFFFFu);
}

// Replacing bullet_ destroys the previous world, so no component may still have an object in it.
// Reset checks for that before calling.
void PhysicsWorld::NewBullet() {
    bullet_ = std::make_unique<Bullet>();
    bullet_->world.getPairCache()->setOverlapFilterCallback(&bullet_->filter);
    // Only moving things need their bounds refreshed each step; static ones are refreshed when
    // the game moves them.
    bullet_->world.setForceUpdateAllAabbs(false);
    bullet_->world.setGravity(bt::ToBt(Physics::gravity));
}

PhysicsWorld::~PhysicsWorld() {
    // Program exit: the components that own Bullet objects outlive this; let them go quietly.
    for (Collider* c : colliders_) {
        if (c->inBullet_) bullet_->world.removeCollisionObject(c->object_.get());
        c->registered_ = c->inBullet_ = false;
        c->body_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        if (b->inBullet_) bullet_->world.removeRigidBody(b->body_.get());
        b->registered_ = b->inBullet_ = false;
    }
}

// The pointer is good only until Reset builds a new Bullet world, so callers should not hold on to
// it across a reset.
btDynamicsWorld* PhysicsWorld::dynamicsWorld() const { return &bullet_->world; }

void PhysicsWorld::Reset() {
    // An empty world starts again from a new Bullet world: the broadphase's tree and the pair
    // cache keep the history of every body that was in them, and the order they hand pairs to the
    // solver in would carry one run into the next.
    if (bullet_->world.getNumCollisionObjects() == 0) NewBullet();
    // Forgotten pairs get no exit event, and two colliders still touching at the next step start
    // again with an enter. nextHook_ is not rewound, so an id handed out before the reset cannot
    // match a later hook.
    pairs_.clear();
    pairIndex_.clear();
    hooks_.clear();
    std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), 0xFFFFFFFFu);
    refilterAll_ = true;
    pending_ = true;
    Physics::gravity = glm::vec3(0, -9.81f, 0);
    accumulator_ = 0;
    steps_ = 0;
}

// ---- layers ----------------------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The range check also protects the shifts below, which are undefined for a negative count or
    // one of 32 and above.
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Error("IgnoreLayerCollision: layers run from 0 to 31, got " + std::to_string(a) + " and " + std::to_string(b));
        return;
    }
    // Both directions are written because ShouldPair looks up only one row, and Bullet may hand
    // over the two objects in either order. For layers 3 and 8 this changes bit 8 of row 3 and bit
    // 3 of row 8.
    for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
        if (ignore)
            layerMatrix_[x] &= ~(1u << y);
        else
            layerMatrix_[x] |= 1u << y;
    }
    // Bullet asks the filter when it finds a pair and then caches the answer, so changing the
    // matrix alone would leave present pairs as they are. Sync re-adds the objects to have them
    // judged again.
    refilterAll_ = true;
    pending_ = true;
}

// Out-of-range layers read as not ignored. The answer comes straight from the matrix, so it shows
// a new setting even before Sync has applied it.
bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (layerMatrix_[a] & (1u << b)) == 0;
}

// Bullet reaches this through PairFilter, including while an object is being added. The component
// fields it reads, such as layer_ and body_, must therefore be current before the add. It is
// static, hence the lookup of the matrix through Get().
bool PhysicsWorld::ShouldPair(const btCollisionObject* a, const btCollisionObject* b) {
    struct Side {
        Rigidbody* body = nullptr;
        bool trigger = false, dynamic = false;
        int layer = 0;
    };
    auto classify = [](const btCollisionObject* o) {
        Side s;
        if (o->getUserIndex() == kBodyTag) {
            s.body = static_cast<Rigidbody*>(o->getUserPointer());
            s.dynamic = !s.body->isKinematic_;
            s.layer = s.body->layer_;
        } else {
            // An object without the body tag belongs to a single collider: a trigger, or a solid
            // collider with no body above it. Solid parts of a body exist only inside its compound
            // and are judged by the body's entry.
            auto* c = static_cast<Collider*>(o->getUserPointer());
            s.body = c->body_;
            s.trigger = c->isTrigger_;
            s.layer = c->layer_;
        }
        // Keeps the later shift and row lookup in range whatever number the game object carries.
        s.layer &= 31;
        return s;
    };
    const Side sa = classify(a), sb = classify(b);
    if (sa.body && sa.body == sb.body) return false;  // a body and its own triggers
    if (!sa.body && !sb.body) return false;          // static against static
    if (!(Get().layerMatrix_[sa.layer] & (1u << sb.layer))) return false;
    // Two kinematic bodies, or a kinematic one and a static collider, make no solid pair. If
    // either side is a trigger the pair goes through, provided at least one side has a body.
    if (!sa.trigger && !sb.trigger) return sa.dynamic || sb.dynamic;
    return true;
}

// ---- registration ----------------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
    // Registering only queues the collider: dirty_ makes the next Sync find its body and build its
    // shape. listIndex_ records its slot so that removal needs no search.
    if (c->registered_) return;
    c->registered_ = true;
    c->dirty_ = true;
    c->listIndex_ = static_cast<int>(colliders_.size());
    colliders_.push_back(c);
    pending_ = true;
}

void PhysicsWorld::RemoveCollider(Collider* c) {
    if (!c->registered_) return;
    // Must come before the shape is freed, because the collider's own object or the body's
    // compound still points at it.
    DetachCollider(c);
    c->shape_.reset();
    c->registered_ = false;
    const size_t i = static_cast<size_t>(c->listIndex_);
    // The last entry fills the gap: removing slot 2 of 5 moves entry 4 there. When c is itself the
    // last entry these lines write to c, which is why its listIndex_ is set to -1 only afterwards.
    colliders_[i] = colliders_.back();
    colliders_[i]->listIndex_ = static_cast<int>(i);
    colliders_.pop_back();
    c->listIndex_ = -1;
    pending_ = true;
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    if (b->registered_) return;
    b->registered_ = true;
    b->compoundDirty_ = true;
    // An unplaced body takes its pose from the transform when AddBodyToBullet runs, whatever its
    // snapshot says.
    b->placed_ = false;
    b->listIndex_ = static_cast<int>(bodies_.size());
    bodies_.push_back(b);
    // Colliders below may now belong to this body instead of a parent's or the static world.
    for (Collider* c : b->gameObject()->GetComponentsInChildren<Collider>())
        if (c->registered_) c->dirty_ = true;
    pending_ = true;
}

// Undoes AddBody at once on the Bullet side, but leaves its colliders registered and dirty. The
// next Sync gives each a new home through Rehome.
void PhysicsWorld::RemoveBody(Rigidbody* b) {
    if (!b->registered_) return;
    RemoveBodyFromBullet(b);
    for (auto* list : {&b->colliders_, &b->triggers_})
        for (Collider* c : *list) {
            if (c->inBullet_) RemoveOwnObject(c);
            c->body_ = nullptr;
            c->dirty_ = true;  // it falls to a parent's body or becomes static
        }
    b->colliders_.clear();
    b->triggers_.clear();
    b->registered_ = false;
    b->placed_ = false;
    const size_t i = static_cast<size_t>(b->listIndex_);
    bodies_[i] = bodies_.back();
    bodies_[i]->listIndex_ = static_cast<int>(i);
    bodies_.pop_back();
    b->listIndex_ = -1;
    pending_ = true;
}

// ---- keeping Bullet in step with the scene ---------------------------------------------------

void PhysicsWorld::AddOwnObject(Collider* c) {
    // The Bullet object is created once and reused on later adds. User pointer and index let
    // ShouldPair, RayAccepts and ColliderOf get back from it to the component.
    if (!c->object_) {
        c->object_ = std::make_unique<btCollisionObject>();
        c->object_->setUserPointer(c);
        c->object_->setUserIndex(0);
    }
    btCollisionObject* o = c->object_.get();
    // Set on each add, since AttachCollider may have replaced the shape since the last one.
    o->setCollisionShape(c->shape_.get());
    // A trigger on a body moves with it and so is kinematic. The no-response flag keeps contacts
    // being found for a trigger while the solver leaves them alone.
    int flags = c->body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (c->isTrigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    o->setFriction(c->friction_);
    o->setRestitution(c->bounciness_);
    const Transform& t = c->gameObject()->transform();
    const glm::quat rot = t.rotation();
    // The shape's centre is scaled, then rotated, then added to the position. With centre (0,1,0),
    // scale 2 and no rotation, a collider at (5,0,0) puts its object at (5,2,0).
    o->setWorldTransform(bt::Pose(t.position() + rot * (c->shapeCenter() * c->shapeScale_), rot));
    c->seen_.Take(t);
    // Must be stored before the add below, because the pair filter can run during that call and
    // reads layer_.
    c->layer_ = c->gameObject()->layer();
    // The group and mask are just placeholders: the installed filter callback takes their place
    // for pairs, and RayCallback does so for rays.
    bullet_->world.addCollisionObject(o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // The counter goes up on each add and remove, after each sync and after each step, so a
    // changed value means that Bullet's contents may have changed.
    ++bulletVersion_;
    // A trigger riding on a body moves every step; a static one sleeps until the game moves it.
    o->forceActivationState(c->body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c->inBullet_ = true;
}

// Safe to repeat, as it does nothing for a collider without an object in Bullet. The object itself
// is kept for the next add.
void PhysicsWorld::RemoveOwnObject(Collider* c) {
    if (!c->inBullet_) return;
    bullet_->world.removeCollisionObject(c->object_.get());
    c->inBullet_ = false;
    ++bulletVersion_;
}

void PhysicsWorld::AddBodyToBullet(Rigidbody* b) {
    const Transform& t = b->transform();
    // Checked before the snapshot is renewed below. A body taken out and put back without a script
    // moving it keeps its Bullet pose, which can be ahead of an interpolated transform.
    const bool movedByScript = !b->seen_.Unmoved(t);
    if (!b->placed_ || movedByScript) {
        b->SetBulletPose(t.position(), t.rotation(), true);
        // Previous and current pose are made equal so that interpolation does not sweep the body
        // from its old place to the new one.
        b->curPos_ = b->prevPos_ = t.position();
        b->curRot_ = b->prevRot_ = t.rotation();
    }
    b->seen_.Take(t);
    b->layer_ = b->gameObject()->layer();
    bullet_->world.addRigidBody(b->body_.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    ++bulletVersion_;
    if (b->isKinematic_)
        b->body_->forceActivationState(DISABLE_DEACTIVATION);  // always moved, never asleep
    else
        b->body_->activate();
    b->inBullet_ = true;
    b->placed_ = true;
}

void PhysicsWorld::RemoveBodyFromBullet(Rigidbody* b) {
    if (!b->inBullet_) return;
    bullet_->world.removeRigidBody(b->body_.get());
    b->inBullet_ = false;
    ++bulletVersion_;
}

// Cuts the links between a collider and Bullet, and between it and its body, in whichever role it
// has. A solid part costs its body a compound rebuild; a trigger does not.
void PhysicsWorld::DetachCollider(Collider* c) {
    RemoveOwnObject(c);
    Rigidbody* b = c->body_;
    if (!b) return;
    auto& solid = b->colliders_;
    if (auto it = std::find(solid.begin(), solid.end(), c); it != solid.end()) {
        solid.erase(it);
        // Out of Bullet until the compound is rebuilt, so nothing meets a shape that is going.
        RemoveBodyFromBullet(b);
        // Removing a child can change the order of the others, so child indices match colliders_
        // again only after RebuildCompound. The body is already out of Bullet, so no contact or
        // ray reads them meanwhile.
        if (c->shape_) b->compound_->removeChildShape(c->shape_.get());
        b->compoundDirty_ = true;
    }
    auto& trig = b->triggers_;
    trig.erase(std::remove(trig.begin(), trig.end(), c), trig.end());
    c->body_ = nullptr;
}

// Expects DetachCollider to have run, since assigning shape_ frees the old shape that Bullet may
// still point at. Solid colliders with a home join its compound; triggers and homeless colliders
// get an object of their own.
void PhysicsWorld::AttachCollider(Collider* c, Rigidbody* home) {
    c->body_ = home;
    c->dirty_ = false;
    const Transform& t = c->gameObject()->transform();
    c->seen_.Take(t);
    // Scale is baked into the shape. It is kept here so that Sync can notice a change and build a
    // new shape.
    c->shapeScale_ = LossyScale(c->seen_.world);
    c->shape_ = c->MakeShape(c->shapeScale_);
    c->layer_ = c->gameObject()->layer();
    if (!c->shape_) return;  // nothing to collide with (an empty mesh): stays registered, inert
    if (home && !c->isTrigger_) {
        home->colliders_.push_back(c);
        RemoveBodyFromBullet(home);
        home->compoundDirty_ = true;
        return;
    }
    if (home) home->triggers_.push_back(c);
    AddOwnObject(c);
}

// The nearest registered body wins, starting with the collider's own object and going up through
// its parents. An unregistered body is passed over, and finding none makes the collider static.
void PhysicsWorld::Rehome(Collider* c) {
    Rigidbody* home = nullptr;
    for (GameObject* o = c->gameObject(); o && !home; o = o->parent())
        for (const auto& comp : o->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->registered_) {
                home = rb;
                break;
            }
    DetachCollider(c);
    AttachCollider(c, home);
}

// Builds the body's shape anew from its solid colliders, each placed in the body's frame. With no
// solid colliders the result is an empty compound, so the body still has a shape.
void PhysicsWorld::RebuildCompound(Rigidbody* b) {
    RemoveBodyFromBullet(b);
    const Transform& bt = b->transform();
    const glm::vec3 bodyPos = bt.position();
    const glm::quat invBodyRot = glm::inverse(bt.rotation());
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b->colliders_.size()));
    for (Collider* c : b->colliders_) {
        const Transform& ct = c->gameObject()->transform();
        // The relative pose is remembered so that Sync can tell a part that moved on its body from
        // one that merely moved along with it.
        c->relPos_ = invBodyRot * (ct.position() - bodyPos);
        c->relRot_ = glm::normalize(invBodyRot * ct.rotation());
        c->seen_.Take(ct);
        // Bullet puts a body's origin at its centre of mass, so that offset is subtracted. With an
        // unrotated body at (10,0,0), a part at (12,0,0) with shape centre (0,1,0) and unit scale,
        // and centre of mass (0.5,0,0), the child lands at (1.5,1,0).
        const glm::vec3 at = c->relPos_ + c->relRot_ * (c->shapeCenter() * c->shapeScale_) - b->centerOfMass_;
        // Children are added in the order of colliders_, and ColliderOf relies on that to turn a
        // child index into a collider.
        compound->addChildShape(bt::Pose(at, c->relRot_), c->shape_.get());
    }
    // The body must point at the new compound before the next line frees the old one.
    b->body_->setCollisionShape(compound.get());
    b->compound_ = std::move(compound);
    // Bullet keeps one material per body: the first solid collider's.
    const Collider* first = b->colliders_.empty() ? nullptr : b->colliders_.front();
    // A rehomed collider goes to the back of the list, so which one is first can change. The
    // constants apply to a body with no solid collider.
    b->body_->setFriction(first ? first->friction_ : 0.6f);
    b->body_->setRestitution(first ? first->bounciness_ : 0.0f);
    b->ApplyMass();  // the inertia follows the shape
    b->compoundDirty_ = false;
}

// Brings Bullet up to date in a fixed order: world settings, bodies, colliders, compounds, then
// poses. Bodies come first because a kinematic switch marks colliders dirty, and compounds wait
// until every collider has found its home.
void PhysicsWorld::Sync() {
    pending_ = false;
    btDiscreteDynamicsWorld& w = bullet_->world;
    const float dt = Time::Get().fixedDeltaTime;
    const glm::vec3 g = Physics::gravity;
    if (g != appliedGravity_) {
        w.setGravity(bt::ToBt(g));
        appliedGravity_ = g;
    }
    if (refilterAll_) {
        // The layer matrix changed: every pair must be judged again.
        for (Collider* c : colliders_)
            if (c->inBullet_) {
                RemoveOwnObject(c);
                AddOwnObject(c);
            }
        // Bodies are only taken out here; the loop near the end of Sync puts them back, once their
        // compounds are ready.
        for (Rigidbody* b : bodies_) RemoveBodyFromBullet(b);
        refilterAll_ = false;
    }

    // Bodies: kinematic switches and layer moves need Bullet to take the body out and back.
    for (Rigidbody* b : bodies_) {
        const int layer = b->gameObject()->layer();
        // applied_ is compared with the wanted value to find a switch between kinematic and
        // dynamic since the settings were last applied.
        const bool flip = b->applied_.kinematic != b->isKinematic_;
        if (flip) {
            RemoveBodyFromBullet(b);
            for (Collider* c : b->colliders_) c->dirty_ = true;  // meshes: hull or exact triangles
        }
        if (layer != b->layer_) RemoveBodyFromBullet(b);
        b->ApplySettings(dt, g);
        // A kinematic body carries DISABLE_DEACTIVATION, which ordinary activation calls do not
        // replace. Without forcing the state, the now dynamic body could never fall asleep.
        if (flip && !b->isKinematic_) b->body_->forceActivationState(ACTIVE_TAG);
    }

    // Colliders: new, changed, moved or rescaled.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        if (c->dirty_) {
            Rehome(c);
            continue;
        }
        // Only what a script moved since the last sync is looked at again: the count says so
        // without the matrix.
        const Transform& placed = c->gameObject()->transform();
        if (c->seen_.Unmoved(placed)) {
            // A layer change does not move the transform, so it is checked separately. Solid parts
            // of a body are skipped, having no object of their own: the body's layer counts for
            // them.
            if (c->inBullet_ && c->gameObject()->layer() != c->layer_) {
                RemoveOwnObject(c);
                AddOwnObject(c);
            }
            continue;
        }
        const glm::mat4& m = placed.localToWorld();
        // The shape was built for the old scale, so a new one is needed instead of a new pose.
        if (!NearlyEqual(LossyScale(m), c->shapeScale_)) {
            Rehome(c);
            continue;
        }
        if (c->body_ && !c->isTrigger_) {
            // A solid part of a body: only a move relative to the body matters.
            const Transform& bt = c->body_->transform();
            const Transform& ct = c->gameObject()->transform();
            const glm::quat invBodyRot = glm::inverse(bt.rotation());
            const glm::vec3 relPos = invBodyRot * (ct.position() - bt.position());
            const glm::quat relRot = invBodyRot * ct.rotation();
            // When body and part move together the relative pose stays the same and the costly
            // rebuild is skipped.
            if (!NearlyEqual(relPos, c->relPos_) || !NearlyEqual(relRot, c->relRot_)) c->body_->compoundDirty_ = true;
            c->seen_.Take(placed);
            continue;
        }
        if (c->inBullet_ && !c->body_) {
            // A static collider the game moved: it jumps there (static things do not push).
            const Transform& t = c->gameObject()->transform();
            const glm::quat rot = t.rotation();
            c->object_->setWorldTransform(bt::Pose(t.position() + rot * (c->shapeCenter() * c->shapeScale_), rot));
            // Bounds are not refreshed for every object on each step, so a static object that
            // jumped needs it done by hand, or pairs and rays would still look for it at its old
            // place.
            w.updateSingleAabb(c->object_.get());
            if (c->gameObject()->layer() != c->layer_) {
                RemoveOwnObject(c);
                AddOwnObject(c);
            }
        }
        c->seen_.Take(placed);
    }

    for (Rigidbody* b : bodies_) {
        // The rebuild takes the body out of Bullet, and the next line puts it back along with
        // bodies removed earlier in this sync.
        if (b->compoundDirty_) RebuildCompound(b);
        if (!b->inBullet_) AddBodyToBullet(b);
    }
    PushPoses();
    ++bulletVersion_;
}

// Sends script-made moves to Bullet and records the velocities from before the step. It needs the
// bodies added and their compounds built, which is why Sync calls it last.
void PhysicsWorld::PushPoses() {
    btDiscreteDynamicsWorld& w = bullet_->world;
    for (Rigidbody* b : bodies_) {
        const Transform& t = b->transform();
        const bool moved = !b->seen_.Unmoved(t);
        if (b->isKinematic_) {
            // The target starts from the body's own pose, a moved transform overrides it, and a
            // requested move overrides that. Position and rotation are chosen separately, so a
            // requested rotation can combine with a position taken from the transform.
            glm::vec3 pos = b->position();
            glm::quat rot = b->rotation();
            if (moved) {
                pos = t.position();
                rot = t.rotation();
            }
            b->movedByCall_ = b->hasMovePos_ || b->hasMoveRot_;
            if (b->hasMovePos_) pos = b->movePos_;
            if (b->hasMoveRot_) rot = b->moveRot_;
            // A requested move is used once; without a new request the body then stays where it
            // is.
            b->hasMovePos_ = b->hasMoveRot_ = false;
            // Not a teleport: Bullet gives the body the velocity of this move over the step.
            if (moved || b->movedByCall_) b->SetBulletPose(pos, rot, false);
        } else if (moved) {
            // A dynamic body placed by script jumps there.
            b->SetBulletPose(t.position(), t.rotation(), true);
            b->prevPos_ = b->curPos_ = t.position();
            b->prevRot_ = b->curRot_ = t.rotation();
            b->body_->activate();
            w.updateSingleAabb(b->body_.get());
        }
        if (moved) b->seen_.Take(t);
        // Kept because the solver changes velocities during the step. VelocityAt uses these to
        // report how fast things met, not how they moved after the bounce.
        b->preVel_ = bt::ToGlm(b->body_->getLinearVelocity());
        b->preAngVel_ = bt::ToGlm(b->body_->getAngularVelocity());
        b->preCom_ = bt::ToGlm(b->body_->getCenterOfMassPosition());
    }
    // Triggers riding on bodies follow the body's pose.
    for (Collider* c : colliders_) {
        Rigidbody* b = c->body_;
        // Solid parts fall out here as well, since inBullet_ marks only colliders that have their
        // own object.
        if (!b || !c->inBullet_) continue;
        const Transform& bt = b->transform();
        const Transform& ct = c->gameObject()->transform();
        const glm::quat invBodyRot = glm::inverse(bt.rotation());
        // The offset comes from the transforms but is applied to the body's Bullet pose, because
        // an interpolated transform can lag behind. With transforms at x = 1.5 for the body and
        // 2.5 for the trigger, and the Bullet body at 2, the trigger goes to 3.
        const glm::vec3 relPos = invBodyRot * (ct.position() - bt.position());
        const glm::quat relRot = invBodyRot * ct.rotation();
        const glm::vec3 bodyPos = b->position();
        const glm::quat bodyRot = b->rotation();
        const glm::quat rot = glm::normalize(bodyRot * relRot);
        const glm::vec3 pos = bodyPos + bodyRot * relPos + rot * (c->shapeCenter() * c->shapeScale_);
        c->object_->setWorldTransform(bt::Pose(pos, rot));
        w.updateSingleAabb(c->object_.get());
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody* b : bodies_) {
        if (!b->inBullet_) continue;
        // Saved apart from movedByCall_, which a sync run by a ray cast between steps would
        // overwrite before ApplyInterpolation reads it.
        b->lastMovedByCall_ = b->movedByCall_;
        b->prevPos_ = b->curPos_;
        b->prevRot_ = b->curRot_;
        b->curPos_ = b->position();
        b->curRot_ = b->rotation();
        if (b->isKinematic_ && !b->movedByCall_) {
            // Moved by its transform: the transform already shows where it is.
            b->prevPos_ = b->curPos_;
            b->prevRot_ = b->curRot_;
            continue;
        }
        if (b->interpolate()) continue;  // the frame's interpolation writes it
        b->transform().SetPositionAndRotation(b->curPos_, b->curRot_);
        // Renewing the snapshot marks this write as our own; otherwise the next sync would take it
        // for a script's teleport.
        b->seen_.Take(b->transform());
    }
}

// Shows bodies between their last two step poses, so what is seen trails the simulation by up to
// one step. Only transforms change; the Bullet poses stay put.
void PhysicsWorld::ApplyInterpolation(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    for (Rigidbody* b : bodies_) {
        if (!b->inBullet_ || !b->interpolate()) continue;
        // A kinematic body driven by its transform already shows the right pose, and writing here
        // would fight the script that moves it.
        if (b->isKinematic_ && !b->lastMovedByCall_) continue;
        // A script placed the body since the last write (a respawn, a teleport): its pose wins
        // and reaches Bullet at the next step, instead of being painted over by the old motion.
        if (!b->seen_.Unmoved(b->transform())) continue;
        // With x going from 2 to 4 and alpha 0.25, the body is shown at 2.5.
        const glm::vec3 pos = glm::mix(b->prevPos_, b->curPos_, alpha);
        const glm::quat rot = glm::slerp(b->prevRot_, b->curRot_, alpha);
        b->transform().SetPositionAndRotation(pos, rot);
        b->seen_.Take(b->transform());
    }
}

// ---- the frame -------------------------------------------------------------------------------

void PhysicsWorld::BeginFrame() {
    // The world runs a step for every whole fixed step of game time; mirror its count so that
    // interpolation knows how far between two steps this frame falls.
    const float dt = Time::Get().fixedDeltaTime;
    accumulator_ += Time::Get().deltaTime;
    // Runs only when no step is due this frame; otherwise FixedStep interpolates after the last
    // one. With a step of 0.02 and 0.05 gathered, two steps leave 0.01, so alpha ends at 0.5. The
    // test on dt avoids dividing by zero.
    if (dt > 0 && accumulator_ < dt) ApplyInterpolation(static_cast<float>(accumulator_ / dt));
}

void PhysicsWorld::FixedStep(float dt) {
    // Hooks first, so whatever they move or add reaches Bullet in this very step.
    for (size_t i = 0; i < hooks_.size(); ++i) hooks_[i].second(dt);
    Sync();
    // With zero sub-steps allowed, Bullet advances once by exactly dt and keeps no leftover time
    // of its own.
    bullet_->world.stepSimulation(dt, 0, dt);
    bullet_->world.updateAabbs();  // ray casts between steps see where bodies are now
    ++steps_;
    ++bulletVersion_;
    // Comes before the contact events so that handlers see the new poses of bodies that are not
    // interpolated.
    WriteBack();
    DispatchContacts();
    // Clamped so that a step run without enough gathered time cannot leave a debt for later
    // frames.
    accumulator_ = std::max(accumulator_ - dt, 0.0);
    if (accumulator_ < dt) ApplyInterpolation(static_cast<float>(accumulator_ / dt));
}

void PhysicsWorld::SceneUnloading() {
    // Everything of the old scene goes without exit events; pairs between survivors stay.
    std::vector<Pair> keep;
    for (Pair& p : pairs_) {
        Collider* a = p.a.get();
        Collider* b = p.b.get();
        if (a && b && RootOf(a->gameObject())->persistent() && RootOf(b->gameObject())->persistent())
            keep.push_back(std::move(p));
    }
    pairs_ = std::move(keep);
    pairIndex_.clear();
    // Dropping pairs shifts the positions of the rest, so the index is built afresh.
    for (size_t i = 0; i < pairs_.size(); ++i) pairIndex_[PairKey{pairs_[i].a.handle(), pairs_[i].b.handle()}] = i;
    // DispatchContacts compares this number after each pair it dispatches and stops when a handler
    // has caused an unload.
    ++sceneGeneration_;
}

int PhysicsWorld::AddStepHook(std::function<void(float)> hook) {
    // Hooks run in the order they were added. The returned id is what RemoveStepHook needs, and an
    // id that is not in the list removes nothing.
    hooks_.emplace_back(nextHook_, std::move(hook));
    return nextHook_++;
}

void PhysicsWorld::RemoveStepHook(int id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(), [id](const auto& h) { return h.first == id; }),
                 hooks_.end());
}

// ---- contacts --------------------------------------------------------------------------------

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) const {
    // Own objects lead straight to their collider. For a body the child index picks the entry of
    // colliders_; an index that is missing or out of range falls back to the first, and a body
    // with no solid colliders gives null.
    if (o->getUserIndex() != kBodyTag) return static_cast<Collider*>(o->getUserPointer());
    const auto* b = static_cast<const Rigidbody*>(o->getUserPointer());
    if (b->colliders_.empty()) return nullptr;
    if (childIndex < 0 || static_cast<size_t>(childIndex) >= b->colliders_.size()) return b->colliders_.front();
    return b->colliders_[static_cast<size_t>(childIndex)];
}

// Gives the velocity of the collider's surface at p as the bodies met: zero for static colliders,
// otherwise linear velocity plus spin. A body turning at (0,0,2) with p one unit along x from its
// centre of mass yields (0,2,0).
glm::vec3 PhysicsWorld::VelocityAt(const Collider* c, const glm::vec3& p) const {
    const Rigidbody* b = c->body_;
    if (!b) return glm::vec3(0);
    if (b->isKinematic_) return b->GetPointVelocity(p);  // this step's move
    return b->preVel_ + glm::cross(b->preAngVel_, p - b->preCom_);
}

bool PhysicsWorld::Alive(const Collider* c) {
    return c && c->registered_ && c->gameObject()->activeInHierarchy() && !Destroying(c->gameObject());
}

// Turns Bullet's manifolds into one Pair for each two touching colliders. Several manifolds can
// map to the same pair, in which case their points are gathered in the entry made first.
void PhysicsWorld::CollectPairs(std::vector<Pair>& out) {
    auto& index = stepIndex_;
    index.clear();
    btCollisionDispatcher& d = bullet_->dispatcher;
    const int n = d.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = d.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        // A manifold can outlive its contact points; an empty one means that the shapes are near
        // but not in contact.
        if (points == 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        Collider* ca = ColliderOf(m->getBody0(), first.m_index0);
        Collider* cb = ColliderOf(m->getBody1(), first.m_index1);
        if (!ca || !cb || ca == cb) continue;
        const bool trigger = ca->isTrigger_ || cb->isTrigger_;
        if (trigger) {
            // Bullet keeps points a little apart too; a trigger counts only real overlap.
            bool overlap = false;
            for (int k = 0; k < points && !overlap; ++k) overlap = m->getContactPoint(k).getDistance() < 0;
            if (!overlap) continue;
        }
        // Bullet may list the two sides in either order. Sorting them by handle gives the same key
        // each step, without which a lasting contact could look like an exit and a new enter.
        const bool swap = Before(cb->handle(), ca->handle());
        if (swap) std::swap(ca, cb);
        const PairKey key{ca->handle(), cb->handle()};
        auto [it, fresh] = index.try_emplace(key, out.size());
        if (fresh) {
            Pair p;
            p.a = ca;
            p.b = cb;
            p.trigger = trigger;
            const glm::vec3 at = bt::ToGlm(first.getPositionWorldOnB());
            // Taken at the first point of the first manifold only, so the pair has one relative
            // velocity however many points it gathers.
            p.velA = VelocityAt(ca, at);
            p.velB = VelocityAt(cb, at);
            out.push_back(std::move(p));
        }
        Pair& p = out[it->second];
        // A trigger pair needs only the fact of overlap. Solid points are all kept, including
        // those with a small positive distance.
        if (p.trigger) continue;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            RawPoint r{bt::ToGlm(pt.getPositionWorldOnA()), bt::ToGlm(pt.getPositionWorldOnB()),
                       bt::ToGlm(pt.m_normalWorldOnB), pt.getDistance(), pt.getAppliedImpulse()};
            if (swap) {
                std::swap(r.onA, r.onB);
                // The stored normal points from b towards a, so exchanging the sides must reverse
                // it.
                r.normalOnB = -r.normalOnB;
            }
            p.points.push_back(r);
        }
    }
}

// Compares this step's pairs with those of the last one: new ones enter, known ones stay, and
// those no longer found exit. Pairs are matched by collider handles, so an object re-added to
// Bullet between steps and still touching continues with a stay.
void PhysicsWorld::DispatchContacts() {
    std::vector<Pair> now;
    CollectPairs(now);
    // Worked on as locals, because handlers run below and may call methods that change the member
    // lists. The clears that follow put the moved-from members into a known empty state.
    std::vector<Pair> last = std::move(pairs_);
    auto lastIndex = std::move(pairIndex_);
    pairs_.clear();
    pairIndex_.clear();
    const int generation = sceneGeneration_;

    std::vector<Pair> kept;
    std::vector<bool> stillTouching(last.size(), false);
    for (Pair& p : now) {
        const PairKey key{p.a.handle(), p.b.handle()};
        auto it = lastIndex.find(key);
        const bool stay = it != lastIndex.end();
        if (stay) stillTouching[it->second] = true;
        // An enter whose side is already gone never happened: no exit will follow either.
        if (Dispatch(p, stay ? Phase::Stay : Phase::Enter) || stay) kept.push_back(std::move(p));
        // The old scene's remaining events are dropped, and the locals gathered here are not
        // stored.
        if (generation != sceneGeneration_) return;  // a handler loaded a scene
    }
    for (size_t i = 0; i < last.size(); ++i) {
        if (stillTouching[i]) continue;
        Dispatch(last[i], Phase::Exit);
        if (generation != sceneGeneration_) return;
    }
    pairs_ = std::move(kept);
    for (size_t i = 0; i < pairs_.size(); ++i) pairIndex_[PairKey{pairs_[i].a.handle(), pairs_[i].b.handle()}] = i;
}

// Tells both sides of a pair about it and returns false if nothing was sent because a side was
// gone. An exit needs only that both colliders still exist: a side that is no longer alive is
// skipped and the other still hears of it.
bool PhysicsWorld::Dispatch(const Pair& p, Phase phase) {
    Collider* a = p.a.get();
    Collider* b = p.b.get();
    if (!a || !b) return false;  // destroyed: no events
    const bool liveA = Alive(a), liveB = Alive(b);
    if (phase != Phase::Exit && (!liveA || !liveB)) return false;
    // Only sides that were alive at the start are watched, so an exit with one inactive side does
    // not stop at the first handler.
    auto intact = [&] { return (!liveA || Alive(a)) && (!liveB || Alive(b)); };

    for (int side = 0; side < 2; ++side) {
        if (!(side == 0 ? liveA : liveB)) continue;
        Collider* self = side == 0 ? a : b;
        Collider* other = side == 0 ? b : a;
        Collision collision;
        if (!p.trigger) {
            collision.collider = other;
            collision.rigidbody = other->body_;
            collision.gameObject = other->body_ ? other->body_->gameObject() : other->gameObject();
            // The velocity of the other side as seen from this one. If a falls at -5 onto a static
            // b, a is told +5 and b is told -5. On exit the value comes from the last step in
            // which they touched.
            collision.relativeVelocity = side == 0 ? p.velB - p.velA : p.velA - p.velB;
            if (phase != Phase::Exit)
                for (const RawPoint& r : p.points) {
                    ContactPoint cp;
                    cp.point = (r.onA + r.onB) * 0.5f;
                    // Points from the other collider towards this one, so the impulse summed below
                    // is the push that this side received.
                    cp.normal = side == 0 ? r.normalOnB : -r.normalOnB;
                    cp.separation = r.distance;
                    cp.thisCollider = self;
                    cp.otherCollider = other;
                    collision.impulse += cp.normal * r.impulse;
                    collision.contacts.push_back(cp);
                }
        }
        // The collider's object hears first, then the body's. When both are the same object the
        // second entry is cleared so that no component gets the event twice.
        GameObject* receivers[2] = {self->gameObject(), self->body_ ? self->body_->gameObject() : nullptr};
        if (receivers[1] == receivers[0]) receivers[1] = nullptr;
        for (GameObject* go : receivers) {
            if (!go || !go->activeInHierarchy()) continue;
            // The list is read again on each turn because a handler may add components to this
            // object.
            for (size_t i = 0; i < go->components().size(); ++i) {
                Component* comp = go->components()[i].get();
                switch (phase) {
                    case Phase::Enter:
                        p.trigger ? comp->OnTriggerEnter(other) : comp->OnCollisionEnter(collision);
                        break;
                    case Phase::Stay:
                        p.trigger ? comp->OnTriggerStay(other) : comp->OnCollisionStay(collision);
                        break;
                    case Phase::Exit:
                        p.trigger ? comp->OnTriggerExit(other) : comp->OnCollisionExit(collision);
                        break;
                }
                // A handler may have removed or switched off a collider, after which the other
                // receivers must not get it. The event did go out, so the result is still true.
                if (!intact()) return true;
                if (!go->activeInHierarchy()) break;
            }
        }
    }
    return true;
}

// ---- queries ---------------------------------------------------------------------------------

/// The nearest hit, filtered by layer and trigger, remembering which part of a body was hit.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool triggers)
        : ClosestRayResultCallback(from, to), mask(mask), triggers(triggers) {}
    // Replaces Bullet's group and mask test, so layers and triggers are judged before the shape
    // itself is tested.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return PhysicsWorld::RayAccepts(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound, Bullet passes the child's index in this field. Accepted hits come ever
        // nearer, so the last value stored belongs to the closest one; -1 makes ColliderOf use the
        // first collider.
        child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    }
    uint32_t mask;
    bool triggers;
    int child = -1;
};

// Parts of a body are judged by the body's layer, not their own. Bit n of the mask stands for
// layer n, so a mask of 4 accepts only layer 2.
bool PhysicsWorld::RayAccepts(const btCollisionObject* o, uint32_t mask, bool triggers) {
    int layer = 0;
    if (o->getUserIndex() == kBodyTag) {
        layer = static_cast<const Rigidbody*>(o->getUserPointer())->layer_;
    } else {
        const auto* c = static_cast<const Collider*>(o->getUserPointer());
        if (c->isTrigger_ && !triggers) return false;
        layer = c->layer_;
    }
    return (mask >> (layer & 31)) & 1u;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           uint32_t layerMask, bool hitTriggers) {
    const float len = glm::length(direction);
    // Written as negated comparisons so that NaN is refused along with zero lengths. On any false
    // return, hit is left untouched.
    if (!(len > 1e-12f) || !(maxDistance > 0)) return false;
    if (pending_) Sync();
    const float reach = std::min(maxDistance, 1e5f);  // "no limit" still needs an end point
    // The direction need not have unit length: (0,0,2) with a maxDistance of 10 ends at ten units
    // along z.
    const glm::vec3 to = origin + direction / len * reach;
    RayCallback cb(bt::ToBt(origin), bt::ToBt(to), layerMask, hitTriggers);
    bullet_->world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
    if (!cb.hasHit()) return false;
    Collider* c = ColliderOf(cb.m_collisionObject, cb.child);
    if (!c) return false;
    hit.collider = c;
    hit.rigidbody = c->body_;
    hit.point = bt::ToGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(bt::ToGlm(cb.m_hitNormalWorld));
    // The fraction runs from 0 to 1 along the clamped ray, so 0.25 of a reach of 10 is a distance
    // of 2.5.
    hit.distance = cb.m_closestHitFraction * reach;
    return true;
}

}  // namespace rr

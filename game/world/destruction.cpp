/*
 * Turns a whole object into flying chunks. A collision either calls Break directly or, for a fatal
 * touch by the player, calls Break and then starts levelfailed, which slows time and reports the
 * end of the run. Break swaps the visible parts, switches off the object's own body, throws the
 * chunks and schedules DestructObject.
 */
#include "game/world/destruction.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

constexpr float kSlowMotion = 0.14f;    // the crash plays out slowly behind the blackout
constexpr float kFailDelay = 0.2f;      // game seconds, about 1.43 s of real time
constexpr float kSpinRange = 5.0f;      // the chunks' random spin factors lie in [-5, 5]

}  // namespace

void destruction::Start() {
    if (AudioSource* crack = GetComponent<AudioSource>()) crack->pitch = Random::Range(0.7f, 1.1f);
    for (size_t i = 0; i < HidingObjs.size(); ++i) ShowEntry(HidingObjs, static_cast<int>(i), true, *this, "HidingObjs");
}

void destruction::OnCollisionEnter(const Collision& c) {
    if (!c.gameObject) return;
    if (c.gameObject->CompareTag(tags::Player)) {
        Log::Debug("destruction on " + gameObject()->path() + ": touched by the player");
        // The player's branch ignores impact speed: at Health 1 the lightest touch breaks the
        // object, at other values even a fast hit leaves it whole.
        if (Health != 1) return;
        Break();
        StartCoroutine(Name(routines::levelfailed));
        return;
    }
    // Strictly greater: with the default strength of 5, an impact at exactly 5 does not break it.
    if (glm::length(c.relativeVelocity) > strength) Break();
}

void destruction::Break() {
    for (size_t i = 0; i < HidingObjs.size(); ++i) ShowEntry(HidingObjs, static_cast<int>(i), false, *this, "HidingObjs");
    if (GameObject* fx = FX.get()) fx->SetActive(true);
    if (AudioSource* crack = GetComponent<AudioSource>()) crack->Play();

    // Renderer, collider and rigid body are required in this order. A missing one ends the break
    // at that point, so no chunks appear and no removal is scheduled.
    Renderer* look = Need(GetComponent<Renderer>(), *this, "the renderer");
    if (!look) return;
    look->SetEnabled(false);
    Collider* shape = Need(GetComponent<Collider>(), *this, "the collider");
    if (!shape) return;
    shape->SetEnabled(false);
    Rigidbody* body = Need(GetComponent<Rigidbody>(), *this, "the rigid body");
    if (!body) return;
    // Kinematic, so forces and gravity no longer move the hidden shell.
    body->SetKinematic(true);

    for (size_t i = 0; i < Chunks.size(); ++i) {
        GameObject* chunk = Entry(Chunks, static_cast<int>(i), *this, "Chunks");
        // An empty entry costs only its own chunk; the others still fly.
        if (!chunk) continue;
        chunk->SetActive(true);
        Rigidbody* piece = Need(chunk->GetComponent<Rigidbody>(), *this, "a chunk's rigid body");
        if (!piece) continue;
        const Transform& t = chunk->transform();
        // Chunks are activated first, then pushed. The negative sign drives each one backwards
        // along its own forward axis, so their placed rotations decide how the burst spreads.
        piece->AddForce(t.forward() * -ExplosionForce);
        // With the default ChunksRotation of 20 and a factor within [-5, 5], the torque lies
        // between -100 and 100 on each of the two axes, drawn separately.
        piece->AddTorque(t.forward() * (-ChunksRotation * Random::Range(-kSpinRange, kSpinRange)));
        piece->AddTorque(t.right() * (-ChunksRotation * Random::Range(-kSpinRange, kSpinRange)));
    }
    if (DestroyAftertime) Invoke(Name(calls::DestructObject), time);
}

void destruction::OnPointerTap() {
    if (BreakByClick) BreakByClick = false;
}

void destruction::DestructObject() { GameObject::Destroy(gameObject()); }

Routine destruction::levelfailed() {
    Show(blackout, true, *this, "blackout");
    // Set before the wait, because the delay counts game time: 0.2 / 0.14 gives the longer real
    // pause.
    Time::Get().timeScale = kSlowMotion;
    co_await WaitForSeconds(kFailDelay);
    // The controller sets the time scale again when it shows the end of the run.
    if (GameObject* controller = Need(GameObject::FindWithTag(tags::Gameplay), *this, "an object tagged \"Gameplay\""))
        controller->SendMessage(Name(messages::GameOver));
}

void destruction::Describe(Reflect<destruction>& r) {
    r.field("Chunks", &destruction::Chunks)
        .field("HidingObjs", &destruction::HidingObjs)
        .field("Health", &destruction::Health)
        .field("ExplosionForce", &destruction::ExplosionForce)
        .field("ChunksRotation", &destruction::ChunksRotation)
        .field("strength", &destruction::strength)
        .field("BreakByClick", &destruction::BreakByClick)
        .field("DestroyAftertime", &destruction::DestroyAftertime)
        .field("time", &destruction::time)
        .field("FX", &destruction::FX)
        .field("blackout", &destruction::blackout)
        .field("AutoDestroy", &destruction::AutoDestroy)
        .field("AutoDestTime", &destruction::AutoDestTime)
        .method("DestructObject", &destruction::DestructObject)
        .method("levelfailed", &destruction::levelfailed);
}

RR_REGISTER(destruction)

}  // namespace rr::game

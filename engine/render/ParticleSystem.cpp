/*
 * Fills a box with child mesh objects at random places, then moves each one every frame and wraps
 * it back into the box. Awake makes the shapes and stores the references that Update walks. Count,
 * mesh, size and material are read only while the shapes are made, but area and velocity are read
 * afresh each frame.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

namespace rr {
namespace {

constexpr int kMaxParticles = 2000;

// Back into [-half, half) from whichever side it left by.
float Wrap(float v, float half) {
    // A flat axis puts everything at its centre, and the division below never meets a zero span.
    if (half <= 0) return 0;
    const float span = 2 * half;
    // With half 15, 15.5 gives floor(30.5 / 30) = 1 and comes back as -14.5. A step longer than
    // the box still lands inside.
    return v - span * std::floor((v + half) / span);
}

}  // namespace

void ParticleSystem::Awake() {
    // A second wake keeps the shapes already made.
    if (!particles_.empty()) return;
    const int n = std::clamp(count, 0, kMaxParticles);
    const glm::vec3 half = area * 0.5f;
    particles_.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        GameObject* p = GameObject::Create("Particle", gameObject());
        p->SetLayer(gameObject()->layer());
        auto* r = p->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        r->size = size;
        r->material = material;
        r->castShadows = false;
        r->receiveShadows = false;
        p->transform().SetLocalPosition({Random::Range(-half.x, half.x), Random::Range(-half.y, half.y),
                                         Random::Range(-half.z, half.z)});
        particles_.emplace_back(p);
    }
}

void ParticleSystem::Update() {
    const glm::vec3 step = velocity * Time::Get().deltaTime;
    if (step == glm::vec3(0)) return;
    const glm::vec3 half = area * 0.5f;
    for (const Ref<GameObject>& ref : particles_) {
        GameObject* p = ref.get();
        if (!p) continue;
        const glm::vec3 at = p->transform().localPosition() + step;
        p->transform().SetLocalPosition({Wrap(at.x, half.x), Wrap(at.y, half.y), Wrap(at.z, half.z)});
    }
}

void ParticleSystem::Describe(Reflect<ParticleSystem>& r) {
    r.field("count", &ParticleSystem::count)
        .field("area", &ParticleSystem::area)
        .field("velocity", &ParticleSystem::velocity)
        .field("size", &ParticleSystem::size)
        .field("mesh", &ParticleSystem::mesh)
        .field("material", &ParticleSystem::material);
}

RR_REGISTER(ParticleSystem)

}  // namespace rr

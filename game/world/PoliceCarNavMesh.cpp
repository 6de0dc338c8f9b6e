#include "game/world/PoliceCarNavMesh.h"

#include <glm/geometric.hpp>

#include "engine/ai/NavAgent.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/SceneRef.h"
#include "game/state/GameKeys.h"
#include "game/world/PoliceReport.h"

namespace rr::game {
namespace {

constexpr float kTargetAfter = 0.5f;  // game seconds before the chase begins
constexpr float kChaseBeyond = 4.0f;  // metres: farther than this it drives on
constexpr float kStopWithin = 3.5f;   // metres: closer than this its agent is told to stop

}  // namespace

void PoliceCarNavMesh::Start() { Invoke(Name(calls::SetTarget), kTargetAfter); }

void PoliceCarNavMesh::SetTarget() {
    GameObject* player = Need(jeep, *this, "jeep");
    if (!player) return;
    target = Need(player->GetChild(0), *this, "the first child of jeep");
}

void PoliceCarNavMesh::Update() {
    GameObject* aim = target.get();
    if (!aim) return;
    const glm::vec3 to = aim->transform().position();
    const float d = glm::distance(to, transform().position());
    if (d > kChaseBeyond) {
        transform().MoveTowards(to, speed * Time::Get().deltaTime);
    } else if (d < kStopWithin) {
        if (NavAgent* agent = Need(Agent, *this, "Agent")) agent->Stop();
    }
    // Between the two it neither drives nor stops: it only keeps facing the player.
    transform().LookAt(to);
}

void PoliceCarNavMesh::OnTriggerEnter(Collider* other) {
    if (other && other->gameObject()->CompareTag(tags::Player)) TellGameOver(*this);
}

void PoliceCarNavMesh::Describe(Reflect<PoliceCarNavMesh>& r) {
    r.field("jeep", &PoliceCarNavMesh::jeep)
        .field("Agent", &PoliceCarNavMesh::Agent)
        .field("target", &PoliceCarNavMesh::target)
        .field("speed", &PoliceCarNavMesh::speed)
        .method("SetTarget", &PoliceCarNavMesh::SetTarget);
}

RR_REGISTER(PoliceCarNavMesh)

}  // namespace rr::game

#include "game/map/MidPoint.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace rr::game {
namespace {
constexpr float kRaise = 15;  // the pointer floats above the roofs, where only the minimap sees it
}  // namespace

glm::vec3 MidPoint::LerpByDistance(const glm::vec3& A, const glm::vec3& B, float x) {
    const glm::vec3 d = B - A;
    const float len = glm::length(d);
    return len > 0 ? A + d * (x / len) : A;
}

void MidPoint::Start() {
    Image = gameObject()->GetComponent<SpriteRenderer>();
    // The target's icon lies on a child of its own on the minimap's layer, so the drive's camera
    // never draws it.
    if (MapPoint) MapPointImage = MapPoint->GetComponentInChildren<SpriteRenderer>(true);
}

void MidPoint::Update() {
    // A vehicle put away for another one counts as missing: the pointer follows the one driven.
    if (!Player || !Player->activeInHierarchy()) Player = player_.Get("Player");
    if (!Player || !MapPoint) return;
    const glm::vec3 from = Player->transform().position();
    const glm::vec3 to = MapPoint->transform().position();
    transform().SetPosition(LerpByDistance(from, to, Distance) + glm::vec3(0, kRaise, 0));
    const bool near = glm::distance(from, to) < Distance;
    if (Image) Image->SetEnabled(!near);
    if (MapPointImage) MapPointImage->SetEnabled(near);
}

void MidPoint::Describe(Reflect<MidPoint>& r) {
    r.field("Player", &MidPoint::Player)
        .field("MapPoint", &MidPoint::MapPoint)
        .field("Distance", &MidPoint::Distance)
        .field("Image", &MidPoint::Image)
        .field("MapPointImage", &MidPoint::MapPointImage);
}
RR_REGISTER(MidPoint)

}  // namespace rr::game

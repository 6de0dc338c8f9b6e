/*
 * Installs a handler that casts a ray from the main camera through the tap and calls OnPointerTap
 * on the hit object's components in turn, stopping once the object is inactive.
 */
#include "engine/platform/WorldTap.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"

namespace rr {

void InstallWorldTaps() {
    EventSystem::SetWorldTapHandler([](glm::vec2 screen, int) {
        Camera* cam = Camera::main();
        if (!cam) return;
        const Ray ray = cam->ScreenPointToRay(screen);
        RaycastHit hit;
        // The ray ends at the far clip plane, so colliders beyond the camera's view depth cannot
        // be tapped.
        if (!Physics::Raycast(ray.origin, ray.direction, hit, cam->farClipPlane)) return;
        GameObject* tapped = hit.collider ? hit.collider->gameObject() : nullptr;
        if (!tapped || !tapped->activeInHierarchy()) return;
        // Index loop: a handler may add components (or switch its object off).
        for (size_t i = 0; i < tapped->components().size() && tapped->activeInHierarchy(); ++i)
            tapped->components()[i]->OnPointerTap();
    });
}

}  // namespace rr

// The wide-view button opens the main camera to 130 degrees and leaves it there.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/controls/Boots.h"
#include "game/state/GameKeys.h"
#include "tests/game/gameplay/TrackSideFixture.h"

namespace rr::game::test {
namespace {

// Both tests build their cameras by hand, run a frame so the components start, then trigger Boots
// and read the fields of view back. One goes through the button's bindings, the other calls the
// method directly.
class BootsTest : public TrackSideTest {};

TEST_F(BootsTest, PressingWidensOnlyTheMainCameraAndNeverGivesItBack) {
    GameObject* mainObject = GameObject::Create("MainCamera");
    mainObject->SetTag(std::string(tags::MainCamera));
    Camera* main = mainObject->AddComponent<Camera>();
    main->fieldOfView = 60;
    // Left untagged, so its 40 shows whether the press picks the camera by tag or widens every
    // camera it finds.
    Camera* map = GameObject::Create("MinimapCamera")->AddComponent<Camera>();
    map->fieldOfView = 40;

    // Wired as the scene wires it: the button's press calls the component by name.
    GameObject* b = GameObject::Create("BootsButton");
    b->AddComponent<Boots>();
    auto* button = b->AddComponent<Button>();
    ControlBinding bind;
    bind.target = b;
    bind.type = &TypeOf<Boots>();
    bind.method = Name("onpointer");
    button->onPointerDown.push_back(bind);
    Frame();

    InvokeBindings(button->onPointerDown);
    EXPECT_FLOAT_EQ(main->fieldOfView, 130);
    EXPECT_FLOAT_EQ(map->fieldOfView, 40);
    // A second of frames would expose a view that eases back to 60, and the second press below
    // would expose a toggle.
    Run(1.0);
    EXPECT_FLOAT_EQ(main->fieldOfView, 130);
    InvokeBindings(button->onPointerDown);
    EXPECT_FLOAT_EQ(main->fieldOfView, 130);
}

TEST_F(BootsTest, WithoutAMainCameraNothingHappens) {
    // A camera does exist here but lacks the tag, so an unchanged 60 rules out falling back to
    // whatever camera is around.
    Camera* untagged = GameObject::Create("Camera")->AddComponent<Camera>();
    untagged->fieldOfView = 60;
    auto* boots = GameObject::Create("BootsButton")->AddComponent<Boots>();
    Frame();
    boots->onpointer();
    EXPECT_FLOAT_EQ(untagged->fieldOfView, 60);
}

}  // namespace
}  // namespace rr::game::test

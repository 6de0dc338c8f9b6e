// A map camera with still layers: the town drawn once into a picture, the map then showing that
// picture in one draw; the picture drawn again only when something still on it changes or the
// camera nears its edge; what moves left off.
#include <glm/gtc/quaternion.hpp>

#include "engine/render/RenderTarget.h"
#include "tests/engine/render/RenderFixture.h"

namespace rr::test {
namespace {

class MapBackdropTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        target_ = Root("MapTexture")->AddComponent<RenderTarget>();
        target_->width = target_->height = 64;
        map_ = MakeCamera({0, 50, 0}, {0, 0, 0}, "Untagged");
        map_->transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(90, 0, 0))));  // straight down, north up
        map_->targetTexture = target_;
        map_->orthographic = true;
        map_->orthographicSize = 10;
        map_->farClipPlane = 100;
        map_->clearFlags = "color";
        map_->backgroundColor = {0, 0, 0, 1};
        map_->cullingMask = 1 | (1 << 8);
        map_->stillLayers = 1;
        // The map's picture over the whole screen, as the HUD shows it.
        ui_.vertices = {{{0, 0}, {0, 0}, 0xFFFFFFFF}, {{kW, 0}, {1, 0}, 0xFFFFFFFF},
                        {{kW, kH}, {1, 1}, 0xFFFFFFFF}, {{0, kH}, {0, 1}, 0xFFFFFFFF}};
        ui_.indices = {0, 1, 2, 0, 2, 3};
        ui_.cmds.push_back({target_->texture().get(), false, 0, 6});
        ShowOverlay({&ui_});
    }
    int Remade() const { return renderer_->lastFrame().backdropsMade; }
    const CameraPass& MapPass() const {
        for (const CameraPass& p : renderer_->lastFrame().passes)
            if (p.camera == map_ && p.target == target_->texture().get()) return p;
        static const CameraPass none;
        return none;
    }
    RenderTarget* target_ = nullptr;
    Camera* map_ = nullptr;
    UiDrawList ui_;
};

TEST_F(MapBackdropTest, StillThingsShowFromOnePictureAndMoversAreLeftOff) {
    MakeMesh("box", {0, 0, 6}, {20, 1, 6}, MakeMaterial({1, 0, 0, 1}, false));    // north: red
    MakeMesh("box", {0, 0, -6}, {20, 1, 6}, MakeMaterial({0, 1, 0, 1}, false));   // south: green
    MeshRenderer* car = MakeMesh("box", {-6, 1, 0}, {3, 1, 3}, MakeMaterial({0, 0, 1, 1}, false));
    MeshRenderer* icon = MakeMesh("box", {6, 2, 0}, {3, 1, 3}, MakeMaterial({1, 1, 0, 1}, false));
    icon->gameObject()->SetLayer(8);  // drawn every frame over the picture

    Frames();
    EXPECT_EQ(Remade(), 1);
    ASSERT_EQ(MapPass().batches.size(), 2u) << "the picture and the icon";
    EXPECT_EQ(MapPass().batches[0].texture->renderTarget, true);
    EXPECT_FALSE(MapPass().shadows);
    EXPECT_GT(At(kW / 2, 10).r, 200);        // north at the top
    EXPECT_GT(At(kW / 2, kH - 10).g, 200);   // south at the bottom
    EXPECT_GT(At(kW * 4 / 5, kH / 2).sum(), 400);  // the icon, east

    // The car moves off: the picture is drawn once more without it, and not again while it
    // keeps moving.
    car->transform().SetLocalPosition({-6, 1, 1});
    Frames();
    EXPECT_EQ(Remade(), 1);
    car->transform().SetLocalPosition({-6, 1, 2});
    Frames();
    EXPECT_EQ(Remade(), 0);
    EXPECT_LT(At(kW / 5, kH / 2).b, 50) << "a mover on a still layer is not on the map";
    EXPECT_EQ(MapPass().batches.size(), 2u);

    // Nothing changed: the same picture.
    Frames(3);
    EXPECT_EQ(Remade(), 0);
    EXPECT_GT(At(kW / 2, 10).r, 200);
}

TEST_F(MapBackdropTest, APictureIsDrawnAgainWhenAStillThingChangesOrTheCameraNearsItsEdge) {
    Material* north = MakeMaterial({1, 0, 0, 1}, false);
    MakeMesh("box", {0, 0, 6}, {400, 1, 6}, north);
    MeshRenderer* south = MakeMesh("box", {0, 0, -6}, {20, 1, 6}, MakeMaterial({0, 1, 0, 1}, false));
    Frames();
    ASSERT_EQ(Remade(), 1);

    struct Step {
        const char* what;
        void (*change)(Material*, MeshRenderer*, Camera*);
        int remade;
    };
    const Step steps[] = {
        {"recoloured", [](Material* m, MeshRenderer*, Camera*) { m->color = {1, 1, 1, 1}; }, 1},
        {"nothing changed", [](Material*, MeshRenderer*, Camera*) {}, 0},
        {"hidden", [](Material*, MeshRenderer* s, Camera*) { s->gameObject()->SetActive(false); }, 1},
        {"a few metres on", [](Material*, MeshRenderer*, Camera* c) { c->transform().SetLocalPosition({3, 50, 0}); }, 0},
        {"near the picture's edge", [](Material*, MeshRenderer*, Camera* c) { c->transform().SetLocalPosition({70, 50, 0}); }, 1},
    };
    for (const Step& s : steps) {
        s.change(north, south, map_);
        Frames();
        EXPECT_EQ(Remade(), s.remade) << s.what;
    }
    EXPECT_GT(At(kW / 2, 10).sum(), 700) << "the recoloured north, white";
    EXPECT_LT(At(kW / 2, kH - 10).g, 50) << "the hidden south is gone";
}

TEST_F(MapBackdropTest, ACameraThatDoesNotLookStraightDownDrawsTheWorldItself) {
    MakeMesh("box", {0, 0, 6}, {20, 1, 6}, MakeMaterial({1, 0, 0, 1}, false));
    MakeMesh("box", {0, 0, -6}, {20, 1, 6}, MakeMaterial({0, 1, 0, 1}, false));
    map_->transform().SetLocalRotation(glm::quat(glm::radians(glm::vec3(60, 0, 0))));
    Frames();
    EXPECT_EQ(Remade(), 0);
    ASSERT_FALSE(MapPass().batches.empty());
    EXPECT_EQ(MapPass().batches[0].texture, nullptr) << "the boxes themselves, not a picture";
    EXPECT_TRUE(MapPass().shadows);
}

}  // namespace
}  // namespace rr::test

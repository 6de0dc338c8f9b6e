// Batching without a GPU: what the frame builder groups into one instanced draw.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace rr::test {
namespace {

// Each test sets up a camera and some mesh objects in the one global World, runs a FrameBuilder
// over it and inspects the FrameData it fills. Results are read from the outside in: the camera's
// pass, its opaque batches, then each batch's mesh and instances. Since the World is shared, it is
// cleared after every test, or leftover objects would show up in the next test's frame.
class FrameBuilderTest : public ::testing::Test {
protected:
    void TearDown() override { World::Get().Clear(); }
};

TEST_F(FrameBuilderTest, APlainWhiteMaterialBatchesWithNoMaterialAndAColouredOneDoesNot) {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    auto material = [](const char* name, glm::vec4 color) {
        auto* m = GameObject::Create(name)->AddComponent<Material>();
        m->color = color;
        return m;
    };
    Material* white = material("White", glm::vec4(1));
    Material* red = material("Red", {1, 0, 0, 1});
    Material* glowing = material("Glowing", glm::vec4(1));
    // Its colour equals White's, so emission alone must keep this box out of the plain batch.
    glowing->emission = {0.2f, 0.2f, 0.2f, 1};
    // The null entry is a box with no material. The first three boxes share one batch and red and
    // glowing get one each, which makes the three opaque batches expected below.
    Material* wearing[] = {nullptr, white, white, red, glowing};
    for (int k = 0; k < 5; ++k) {
        GameObject* o = GameObject::Create("Box" + std::to_string(k));
        o->transform().SetPosition({k * 2.0f - 4, 0, 0});
        o->AddComponent<MeshRenderer>()->material = wearing[k];
    }
    FrameBuilder builder;
    FrameData frame;
    builder.Build(frame, {640, 360});
    ASSERT_EQ(frame.passes.size(), 1u);
    const CameraPass& pass = frame.passes[0];
    ASSERT_EQ(pass.opaqueBatches, 3u);
    // Count times indices comes to three boxes' worth whether the draw is three instances of one
    // box or one instance of a merged mesh. It is assigned, not summed, so plain boxes split over
    // two batches would fall short.
    size_t plain = 0;
    for (size_t b = 0; b < pass.opaqueBatches; ++b)
        if (pass.batches[b].color == glm::vec4(1) && pass.batches[b].emission == glm::vec3(0))
            plain = pass.batches[b].count * pass.batches[b].mesh->indices.size();
    EXPECT_EQ(plain, 3 * SharedUnitMesh("box", glm::vec3(1)).mesh->indices.size())
        << "the unmaterialled box and the two white ones in one draw";
}

// Twelve parts of four kinds: standing still they are part of the still world's mesh; once their
// body moves they are one mesh on the body, drawn at its place every frame and made only once.
TEST_F(FrameBuilderTest, PartsRidingOnAMovingBodyDrawAsOneMeshThatFollowsItWithoutBeingMadeAgain) {
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -20});
    cam->AddComponent<Camera>();
    GameObject* body = GameObject::Create("Body");
    const char* kinds[] = {"box", "cylinder", "sphere", "roundbox"};
    for (int k = 0; k < 12; ++k) {
        GameObject* part = GameObject::Create("Part" + std::to_string(k), body);
        // Four columns by three rows: part 6 is a sphere at x 2 - 1.5 = 0.5, y 1.
        part->transform().SetLocalPosition({float(k % 4) - 1.5f, float(k / 4), 0});
        auto* r = part->AddComponent<MeshRenderer>();
        r->mesh = kinds[k % 4];
        r->color = {0.1f * float(k), 0.5f, 1, 1};
    }
    FrameBuilder builder;
    FrameData frame;
    const MeshData* last = nullptr;
    for (int step = 0; step < 4; ++step) {
        body->transform().SetPosition({float(step), 0, 0});
        builder.Build(frame, {640, 360});
        ASSERT_EQ(frame.passes.size(), 1u);
        const CameraPass& pass = frame.passes[0];
        ASSERT_EQ(pass.opaqueBatches, 1u) << "step " << step;
        const DrawBatch& b = pass.batches[0];
        EXPECT_EQ(b.count, 1u);
        // Twelve parts over four kinds is three of each, so a part dropped or merged twice changes
        // the sum.
        EXPECT_EQ(b.mesh->indices.size(), 3 * SharedUnitMesh("box", glm::vec3(1)).mesh->indices.size() +
                                              3 * SharedUnitMesh("cylinder", glm::vec3(1)).mesh->indices.size() +
                                              3 * SharedUnitMesh("sphere", glm::vec3(1)).mesh->indices.size() +
                                              3 * SharedUnitMesh("roundbox", glm::vec3(1)).mesh->indices.size());
        // Still, the world's mesh holds the parts where they stand; moving, the body carries them.
        EXPECT_EQ(frame.instances[b.first].model[3].x, step == 0 ? 0.0f : float(step)) << "step " << step;
        // Step 0 drew the world's mesh and step 1 the body's first, so step 2 is the earliest that
        // can find the same pointer again.
        if (step > 1) EXPECT_EQ(b.mesh, last) << "the same mesh while its parts keep together";
        last = b.mesh;
        // One colour per vertex lets parts of twelve different colours share a single draw.
        ASSERT_EQ(b.mesh->colors.size(), b.mesh->vertices.size());
    }
}

}  // namespace
}  // namespace rr::test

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
    glowing->emission = {0.2f, 0.2f, 0.2f, 1};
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
    size_t plain = 0;
    for (size_t b = 0; b < pass.opaqueBatches; ++b)
        if (pass.batches[b].color == glm::vec4(1) && pass.batches[b].emission == glm::vec3(0))
            plain = pass.batches[b].count * pass.batches[b].mesh->indices.size();
    EXPECT_EQ(plain, 3 * SharedUnitMesh("box", glm::vec3(1)).mesh->indices.size())
        << "the unmaterialled box and the two white ones in one draw";
}

}  // namespace
}  // namespace rr::test

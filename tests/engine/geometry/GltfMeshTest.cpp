// glTF import: small files written here, read back as one mesh, and bad ones refused with a
// reason and nothing to draw.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <glm/geometric.hpp>

#include "engine/core/ContentDir.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/geometry/GltfMesh.h"
#include "engine/render/MeshRenderer.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

// A unit quad in XY facing +Z: four corners, their normals, six u16 indices, in one buffer.
struct QuadBuffer {
    // Positions fill bytes 0 to 47, normals 48 to 95 and indices 96 to 107, 108 in all. The
    // offsets and lengths written out in Quad repeat these numbers, so a change here must be made
    // there too.
    std::string bytes;
    QuadBuffer() {
        const float pos[12] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
        const float nrm[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
        // Both triangles run counter-clockwise seen from +Z and share the edge from corner 0 to
        // corner 2.
        const uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
        bytes.append(reinterpret_cast<const char*>(pos), sizeof pos);
        bytes.append(reinterpret_cast<const char*>(nrm), sizeof nrm);
        bytes.append(reinterpret_cast<const char*>(idx), sizeof idx);
    }
};

class GltfMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together give each test a folder of its own, so files with
        // equal names cannot meet.
        dir_ = fs::temp_directory_path() / ("rr-gltf-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "models");
        Write("models/quad.bin", QuadBuffer().bytes);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string Write(const std::string& name, const std::string& text) {
        // Binary mode matters for quad.bin, whose floats and indices must reach the disk byte for
        // byte. Writing the string itself also keeps its zero bytes, where a C string would end at
        // the first.
        std::ofstream(dir_ / name, std::ios::binary) << text;
        return (dir_ / name).string();
    }
    // The quad file with parts of it swapped: `attributes` of the primitive, `extra` accessors
    // and the node's transform.
    std::string Quad(const std::string& name, const std::string& attributes = R"("POSITION": 0, "NORMAL": 1)",
                     const std::string& node = R"("translation": [0, 2, 0])", const std::string& uri = "quad.bin",
                     const std::string& indexCount = "6", const std::string& mode = "4") {
        // The arguments are pasted in as raw JSON, so a test can break one part and leave the rest
        // valid. Accessor 0 is the positions, 1 the normals and 2 the indices. An empty node drops
        // the comma along with the transform.
        return Write("models/" + name, R"({
  "asset": {"version": "2.0"},
  "scene": 0, "scenes": [{"nodes": [0]}],
  "nodes": [{"mesh": 0)" + (node.empty() ? "" : ", " + node) + R"(}],
  "meshes": [{"primitives": [{"attributes": {)" + attributes + R"(}, "indices": 2, "mode": )" + mode + R"(}]}],
  "buffers": [{"uri": ")" + uri + R"(", "byteLength": 108}],
  "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 96}, {"buffer": 0, "byteOffset": 96, "byteLength": 12}],
  "accessors": [
    {"bufferView": 0, "byteOffset": 0, "componentType": 5126, "count": 4, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]},
    {"bufferView": 0, "byteOffset": 48, "componentType": 5126, "count": 4, "type": "VEC3"},
    {"bufferView": 1, "componentType": 5123, "count": )" + indexCount + R"(, "type": "SCALAR"}
  ]
})");
    }

    fs::path dir_;
};

TEST_F(GltfMeshTest, ReadsPositionsNormalsAndIndicesPlacedByTheirNode) {
    const GltfImport got = ImportGltf(Quad("quad.gltf"));
    ASSERT_EQ(got.error, "");
    ASSERT_EQ(got.mesh.vertices.size(), 4u);
    EXPECT_EQ(got.mesh.indices, (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    // Corner 2 is (1, 1, 0) in the buffer.
    EXPECT_EQ(got.mesh.vertices[2].position, glm::vec3(1, 3, 0));  // lifted 2 m by the node
    for (const auto& v : got.mesh.vertices) EXPECT_EQ(v.normal, glm::vec3(0, 0, 1));
    // The bounds follow the placed corners: the file's own min and max give y from 0 to 1, the
    // mesh has 2 to 3.
    EXPECT_EQ(got.mesh.boundsMin, glm::vec3(0, 2, 0));
    EXPECT_EQ(got.mesh.boundsMax, glm::vec3(1, 3, 0));

    // Turned half round Y and mirrored in X: the normals follow the turn, and the mirror turns the
    // winding over so the face still looks the way its normal says.
    const GltfImport turned = ImportGltf(Quad("turned.gltf", R"("POSITION": 0, "NORMAL": 1)",
                                              R"("rotation": [0, 1, 0, 0], "scale": [-1, 1, 1])"));
    ASSERT_EQ(turned.error, "");
    for (const auto& v : turned.mesh.vertices) EXPECT_NEAR(glm::distance(v.normal, glm::vec3(0, 0, -1)), 0, 1e-5f);
    const auto& tv = turned.mesh.vertices;
    const auto& ti = turned.mesh.indices;
    // Mirror and half turn cancel out for these corners: (1, 0, 0) goes to (-1, 0, 0) and back to
    // (1, 0, 0). With the indices in file order the face would still look along +Z, against its
    // normals, so the importer has to swap the winding.
    const glm::vec3 face = glm::cross(tv[ti[1]].position - tv[ti[0]].position, tv[ti[2]].position - tv[ti[0]].position);
    EXPECT_LT(face.z, 0);
}

TEST_F(GltfMeshTest, AFileWithoutNormalsGetsFlatOnes) {
    const GltfImport got = ImportGltf(Quad("bare.gltf", R"("POSITION": 0)"));
    ASSERT_EQ(got.error, "");
    // Only the index count is checked, as flat normals may need corners that triangles do not
    // share.
    ASSERT_EQ(got.mesh.indices.size(), 6u);
    for (const auto& v : got.mesh.vertices) EXPECT_NEAR(glm::distance(v.normal, glm::vec3(0, 0, 1)), 0, 1e-6f);
}

TEST_F(GltfMeshTest, BadFilesGiveAReasonAndNoMesh) {
    // The bytes are those of the good buffer, so only the place of the file can be the reason for
    // refusing it.
    Write("secret.bin", QuadBuffer().bytes);  // beside the models folder, not in it
    struct Case {
        const char* what;
        std::string path;
        const char* says;
    } cases[] = {
        {"missing", (dir_ / "models/none.gltf").string(), "no such file"},
        {"not json", Write("models/text.gltf", "this is not a model"), ""},
        {"buffer outside the folder", Quad("escape.gltf", R"("POSITION": 0, "NORMAL": 1)", "", "../secret.bin"),
         "outside the model's folder"},
        {"indices past the buffer", Quad("long.gltf", R"("POSITION": 0, "NORMAL": 1)", "", "quad.bin", "600"),
         "runs past the end"},
        {"no positions", Quad("nopos.gltf", R"("NORMAL": 1)"), "without positions"},
        {"points only", Quad("points.gltf", R"("POSITION": 0)", "", "quad.bin", "6", "0"), "no triangles"},
        {"positions as indices", Quad("wrongtype.gltf", R"("POSITION": 2)"), "wrong type"},
    };
    // Two cases turn on sizes and types: 600 two-byte indices need 1200 bytes from a view of 12,
    // and accessor 2 offers single u16 numbers where positions need three floats.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GltfImport got = ImportGltf(c.path);
        // A failed import hands back neither vertices nor indices, so a caller cannot draw half a
        // model.
        EXPECT_TRUE(got.mesh.vertices.empty() && got.mesh.indices.empty());
        EXPECT_NE(got.error.find(c.path), std::string::npos) << got.error;  // names the file
        EXPECT_NE(got.error.find(c.says), std::string::npos) << got.error;
    }
}

TEST_F(GltfMeshTest, AMeshRendererDrawsAModelFileAndNothingForABadOne) {
    Quad("good.gltf");
    Write("models/broken.gltf", "{");
    // From here on mesh names are looked up inside this test's folder, which is why they start at
    // "models/".
    SetContentDir(dir_.string());
    // Makes a fresh object in the world for each file, so the good and bad models do not share a
    // renderer.
    auto renderer = [](const std::string& mesh) {
        auto* go = new GameObject("Model");
        World::Get().AddRoot(go);
        auto* r = go->AddComponent<MeshRenderer>();
        r->mesh = mesh;
        return r;
    };
    MeshRenderer* good = renderer("models/good.gltf");
    good->size = {2, 2, 2};
    // An assert, because the next line reads through this pointer.
    ASSERT_NE(good->shape().mesh, nullptr);
    EXPECT_EQ(good->shape().mesh->indices.size(), 6u);
    EXPECT_EQ(good->shape().scale, glm::vec3(2));  // size scales a model
    // Cleared so that the log checks below see only what the refused files wrote.
    Log::Clear();
    EXPECT_EQ(renderer("models/broken.gltf")->shape().mesh, nullptr);
    EXPECT_TRUE(Log::Contains("models/broken.gltf"));
    EXPECT_EQ(renderer("../elsewhere.gltf")->shape().mesh, nullptr);  // never read outside the content
    EXPECT_TRUE(Log::Contains("../elsewhere.gltf"));
    // The content folder is a setting of the whole process, and the fixture's TearDown deletes the
    // folder without touching the setting, so it is put back here.
    SetContentDir("");
}

}  // namespace
}  // namespace rr

/*
 * Checks that a running world can be written out as JSON in the form the scene loader reads. One
 * test compares single values of a dump with literals, another loads a dump back and dumps it
 * again. The Euler test covers the conversion behind the rotations, since a dump can only repeat
 * itself if angles read from a quaternion stay put on the next pass.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Euler.h"
#include "engine/scene/SceneDump.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace rr::test {
namespace {

using json = nlohmann::json;

class SceneDump : public SceneFileTest {};

TEST_F(SceneDump, WritesTheLoadersShape) {
    ASSERT_TRUE(SceneManager::Get().LoadNow("Basics"));
    const json d = DumpWorld();
    EXPECT_EQ(d["scene"], "Basics");
    ASSERT_EQ(d["objects"].size(), 2u);
    const json& root = d["objects"][0];
    EXPECT_EQ(root["name"], "Root");
    EXPECT_EQ(root["path"], "Root");
    EXPECT_EQ(root["rotation"], json::parse("[0, 90, 0]"));
    const json& g = root["components"][0];
    EXPECT_EQ(g["type"], "Gadget");
    // Compared as text, because 0.1f widened to double would print as 0.10000000149011612.
    EXPECT_EQ(g["speed"].dump(), "0.1");
    EXPECT_EQ(g["turn"], json::parse("[10, 20, 30]"));
    EXPECT_EQ(g["target"], "Canvas/HUD/Pause");
    // A bare path is enough for the first fitting component; the FancyPanel on the same object
    // needs its type named.
    EXPECT_EQ(g["panels"], json::parse(R"(["Canvas/HUD", {"path": "Canvas/HUD", "type": "FancyPanel"}, null])"));
    EXPECT_EQ(g["onClick"], json::parse(
        R"([{"target": "Canvas/HUD/Pause", "component": "Recorder", "method": "TakeInt", "arg": 5}])"));
    EXPECT_EQ(root["components"][1]["enabled"], false);
    const json& hud = d["objects"][1]["children"][0];
    EXPECT_EQ(hud["components"][0]["type"], "Panel");
    // The panel has a field of its own called type, which would clash with the key holding the
    // component type, hence the prefix.
    EXPECT_EQ(hud["components"][0]["field:type"], "Filled");
    EXPECT_EQ(root["children"][0]["path"], "Root/Child");
    EXPECT_EQ(d["objects"][1]["children"][0]["children"][0]["active"], false);
}

TEST_F(SceneDump, ADumpLoadsBackToTheSameDump) {
    namespace fs = std::filesystem;
    TempContent content("scene-dump");
    const fs::path dir = content.dir();
    for (const char* scene : {"Basics", "Garage", "Menu"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(SceneManager::Get().LoadNow(scene));
        const json first = DumpWorld();
        // The temporary stream closes at the end of the statement, so the file is complete before
        // it is read.
        std::ofstream(dir / "scenes/again.json") << first.dump(2);
        std::ofstream(dir / "scenes/build.json") << R"({"scenes": [{"name": "Again", "file": "again.json"}]})";
        FileSceneSource again(dir);
        SceneManager::Get().SetSource(&again);
        ASSERT_TRUE(SceneManager::Get().LoadNow("Again"));
        // The source lives only for this loop pass, and the next pass loads its scene from the
        // fixtures again.
        SceneManager::Get().SetSource(&source_);
        // Only the objects can match: the reloaded scene is named Again.
        EXPECT_EQ(DumpWorld()["objects"], first["objects"]);
    }
}

TEST(Euler, ReadsBackTheRotationItWasGiven) {
    const glm::vec3 cases[] = {{0, 0, 0},   {0, 90, 0},  {0, -90, 0}, {10, 20, 30}, {-45, 0, 170},
                               {30, 90, 0}, {0, 89.99f, 15}, {179, -60, -179}, {0, 0, 180}};
    for (const glm::vec3& e : cases) {
        const glm::quat q = FromEulerDegrees(e);
        const glm::vec3 back = EulerDegrees(q);
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z << " -> " << back.x << "," << back.y << ","
                                        << back.z);
        // q and -q are the same rotation, so the sign of the dot product is dropped.
        EXPECT_NEAR(std::abs(glm::dot(FromEulerDegrees(back), q)), 1.0, 1e-6);
        // Within a degree of the +-90 yaw lock a float quaternion cannot hold x and z to 1e-4.
        if (std::abs(std::abs(e.y) - 90) > 1 || std::abs(e.y) == 90) {
            EXPECT_EQ(EulerDegrees(FromEulerDegrees(back)), back) << "a second round trip must not drift";
        }
    }
    // Exact equality is intended: whole degrees must come back without float noise.
    EXPECT_EQ(EulerDegrees(FromEulerDegrees({10, 20, 30})), glm::vec3(10, 20, 30));
    EXPECT_EQ(EulerDegrees(FromEulerDegrees({0, 90, 0})), glm::vec3(0, 90, 0));
}

}  // namespace
}  // namespace rr::test

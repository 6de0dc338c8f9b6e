// Every field kind through its one codec: what a dump writes loads back to the same value, what a
// script reads writes back the same, a clone copies it, and a wrong shape is refused.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Euler.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace rr {

// Holds one member for each value shape in the case tables below, all starting at defaults that
// differ from the round-trip values, so a codec that silently writes nothing cannot pass.
class CodecProbe : public Component {
    RR_TYPE(CodecProbe)
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    glm::vec2 size{0};
    glm::vec3 offset{0};
    glm::vec4 tint{0};
    glm::quat turn{1, 0, 0, 0};
    std::vector<int> laps;
};

// The strings are the keys the tests hand to FindField, so a name used in a case table must also
// be listed here.
void CodecProbe::Describe(Reflect<CodecProbe>& r) {
    r.field("flag", &CodecProbe::flag).field("count", &CodecProbe::count).field("speed", &CodecProbe::speed)
        .field("label", &CodecProbe::label).field("size", &CodecProbe::size).field("offset", &CodecProbe::offset)
        .field("tint", &CodecProbe::tint).field("turn", &CodecProbe::turn).field("laps", &CodecProbe::laps);
}
RR_REGISTER(CodecProbe)

namespace {

using json = nlohmann::json;

// Lets fromJson run with no file behind it. Pend can drop its reference because the probe has no
// reference fields, and Fail keeps the messages so a test can assert that none were raised.
struct NoFile final : FieldFileContext {
    std::vector<std::string> failures;
    void Pend(RefSlot, const std::string&, const TypeInfo*) override {}
    const TypeInfo* TypeNamed(const std::string& n) override { return Registry::Find(n); }
    void Fail(const std::string& what) override { failures.push_back(what); }
};

TEST(FieldCodecTest, EveryKindHasItsOwnCodec) {
    // The loop bound treats Binding as the last kind; one placed after it would go unchecked.
    // Comparing the codec's own kind with the index catches a codec stored under the wrong kind.
    for (int k = 0; k <= static_cast<int>(FieldKind::Binding); ++k)
        EXPECT_EQ(static_cast<int>(CodecOf(static_cast<FieldKind>(k)).kind), k);
}

TEST(FieldCodecTest, ValuesRoundTripThroughFilesScriptsAndClones) {
    // Comparison is exact. A float holding 0.1 widens to about 0.1000000015, so toJson has to give
    // back the short 0.1, and turn has to come back from its quaternion as the same three degrees.
    const std::pair<const char*, json> cases[] = {
        {"flag", true},        {"count", -7},          {"speed", 0.1},
        {"label", "Chowk"},    {"size", {1.5, -2}},    {"offset", {1, 2, 3}},
        {"tint", {0.25, 0.5, 0.75, 1}}, {"turn", {10, 20, 30}},
    };
    // One probe per path: a is filled from JSON, b from a's plain script value, c by copying a.
    CodecProbe a, b, c;
    NoFile cx;
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(name);
        const FieldInfo& f = *a.typeInfo().FindField(name);
        ASSERT_TRUE(f.codec->fromJson(value, f.at(&a, 0), f, cx));
        EXPECT_EQ(f.codec->toJson(f.get(&a, 0), f), value);
        // A script writes back what it read.
        std::string why;
        ASSERT_TRUE(f.codec->fromPlain(f.codec->toPlain(f.get(&a, 0)), f.at(&b, 0), f, {}, why)) << why;
        EXPECT_EQ(f.codec->toJson(f.get(&b, 0), f), value);
        f.codec->copy(f.get(&a, 0), f.at(&c, 0));
        EXPECT_EQ(f.codec->toJson(f.get(&c, 0), f), value);
    }
    EXPECT_TRUE(cx.failures.empty());
}

TEST(FieldCodecTest, WrongShapesAndNumbersAFloatCannotHoldAreRefused) {
    // Besides wrong types and lengths, these cover range: 3000000000.0 is whole but above the int
    // limit of 2147483647, and 1e39 is above the largest float, about 3.4e38, alone or as one
    // component of a vector.
    const std::pair<const char*, json> cases[] = {
        {"flag", 1},           {"count", 2.5},          {"count", 3000000000.0},
        {"speed", "fast"},     {"speed", 1e39},         {"offset", {1, 2}},
        {"offset", {1, 1e39, 0}}, {"tint", {1, 1, 1}},  {"turn", {0, "90", 0}},
        {"label", nullptr},
    };
    CodecProbe a;
    NoFile cx;
    for (const auto& [name, value] : cases) {
        SCOPED_TRACE(std::string(name) + " " + value.dump());
        const FieldInfo& f = *a.typeInfo().FindField(name);
        EXPECT_FALSE(f.codec->fromJson(value, f.at(&a, 0), f, cx));
    }
    const FieldInfo& speed = *a.typeInfo().FindField("speed");
    std::string why;
    EXPECT_FALSE(speed.codec->fromPlain(1e39, speed.at(&a, 0), speed, {}, why));
    EXPECT_NE(why.find("float"), std::string::npos);
    // The probe is shared by every refused speed above, from JSON and from a script, so a value
    // still at 0 shows that a refusal leaves the field untouched.
    EXPECT_EQ(a.speed, 0.f);
}

TEST(FieldCodecTest, AMessageQuotesOnlyTheStartOfAHugeOrDeepValue) {
    const json deep = json::parse(std::string(5000, '[') + "1" + std::string(5000, ']'));
    const std::string shown = ShownJson(deep);
    // The limit of 40 includes the ellipsis: 37 characters of the value, then three dots. A short
    // value, as in the last check, is shown whole.
    EXPECT_EQ(shown.size(), 40u);
    EXPECT_EQ(shown.substr(37), "...");
    EXPECT_EQ(ShownJson(json(std::string(100000, 'x'))).size(), 40u);
    EXPECT_EQ(ShownJson(json{{"a", {1, "2", 3}}}), R"({"a":[1,"2",3]})");
}

}  // namespace
}  // namespace rr

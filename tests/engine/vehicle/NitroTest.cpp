// The nitro boost, step by step: the gauge found a second after each step, 0.003 of fill per
// boosting step, the main camera's view widening by 1.2 degrees a step to 130 and narrowing by
// 0.5 back to 70, the chase camera's nitro flag, the push, the reserve and its refill.
#include "tests/engine/vehicle/VehicleFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/vehicle/VehicleCamera.h"

namespace rr::test {
namespace {

class NitroTest : public VehicleTest {
public:
    void SetUp() override {
        VehicleTest::SetUp();
        Ground();
        v = Place(2);
        GameObject* g = GameObject::Create("NosGauge");
        g->SetTag("nosred");
        gauge = g->AddComponent<Image>();
        gauge->fillAmount = 0.2f;
        GameObject* c = GameObject::Create("VehicleCam");
        c->SetTag("MainCamera");
        cam = c->AddComponent<Camera>();
        chase = c->AddComponent<VehicleCamera>();
        chase->target = v->gameObject();
    }
    /// One frame of exactly one physics step.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) World::Get().Frame(Time::Get().fixedDeltaTime);
    }
    VehicleController* v = nullptr;
    Image* gauge = nullptr;
    Camera* cam = nullptr;
    VehicleCamera* chase = nullptr;
};

TEST_F(NitroTest, BoostRunsItsStepsUntilTheGaugeIsEmptyThenTheViewNarrowsBack) {
    Steps(55);  // the gauge is first looked up one second after the first step
    EXPECT_EQ(v->nosGauge.get(), gauge);
    Hold(SDL_SCANCODE_UP, true);
    Hold(SDL_SCANCODE_LSHIFT, true);
    int boosting = 0;
    float fov = cam->fieldOfView;
    while (gauge->fillAmount > 0 && boosting < 100) {
        const float fill = gauge->fillAmount;
        const float nos = v->NoS;
        Steps(1);
        ASSERT_NEAR(gauge->fillAmount, std::max(fill - 0.003f, 0.0f), 1e-6f);
        ++boosting;
        EXPECT_FLOAT_EQ(cam->fieldOfView, fov < 130 ? fov + 1.2f : 130.0f) << "step " << boosting;
        fov = cam->fieldOfView;
        EXPECT_TRUE(chase->useNOSEffect);
        EXPECT_FLOAT_EQ(v->boostInput, 2.5f);
        EXPECT_FLOAT_EQ(v->gasInput, 1.7f);
        EXPECT_NEAR(v->NoS, nos - v->NoSConsumption * 0.02f, 1e-4f);
        EXPECT_EQ(v->NoSRegenerateTime, 0.0f);
    }
    EXPECT_EQ(boosting, 67);  // a fill of 0.2 lasts 67 steps
    EXPECT_FLOAT_EQ(cam->fieldOfView, 130.0f);
    EXPECT_NEAR(v->NoS, 100 - 67 * 0.5f, 1e-3f);
    EXPECT_GT(v->launched, 1.0f);
    EXPECT_GT(v->speed, glm::length(v->rigidbody()->velocity()) * 3.6f + 8);  // the boost's +10 shows
    EXPECT_TRUE(v->NOSSound->isPlaying());

    // Nitro still held, gauge empty: 0.5 degrees a step back to 70, then the flag goes.
    int narrowing = 0;
    while (cam->fieldOfView > 70 && narrowing < 200) {
        Steps(1);
        ++narrowing;
        EXPECT_TRUE(chase->useNOSEffect);
    }
    EXPECT_EQ(narrowing, 120);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 70.0f);
    EXPECT_FALSE(v->NOSSound->isPlaying());  // stopped with a blow-off at the first step without boost
    Steps(1);
    EXPECT_FALSE(chase->useNOSEffect);
    EXPECT_FLOAT_EQ(v->gasInput, 1.0f);
}

TEST_F(NitroTest, ReserveRefillsOnlyAfterThreeSecondsWithoutBoost) {
    Steps(55);
    Hold(SDL_SCANCODE_N, true);
    Steps(67);
    Hold(SDL_SCANCODE_N, false);
    const float drained = v->NoS;
    ASSERT_NEAR(drained, 66.5f, 1e-3f);
    Steps(145);  // 2.9 s
    EXPECT_FLOAT_EQ(v->NoS, drained);
    Steps(105);  // to 5 s: two seconds of refill at a third less than the use rate
    EXPECT_NEAR(v->NoS, drained + 2 * 25 / 1.5f, 0.5f);
    Steps(100);
    EXPECT_FLOAT_EQ(v->NoS, 100.0f);
    EXPECT_FLOAT_EQ(gauge->fillAmount, 0.0f);  // the gauge never refills by itself
}

// No boost: every way the conditions can fail leaves the gauge, the view and the reserve alone.
TEST_F(NitroTest, NothingBoostsWithoutAFullEnoughGauge) {
    struct Case {
        const char* what;
        std::function<void(NitroTest&)> arrange;
        int steps;
    };
    const Case cases[] = {
        {"before the gauge is found", [](NitroTest&) {}, 40},
        {"no object tagged nosred", [](NitroTest& t) { t.gauge->gameObject()->SetTag("Untagged"); }, 80},
        {"gauge at exactly 0", [](NitroTest& t) { t.gauge->fillAmount = 0; }, 80},
        {"nitro switched off", [](NitroTest& t) { t.v->useNOS = false; }, 80},
        {"nitro not held", [](NitroTest&) { Hold(SDL_SCANCODE_LSHIFT, false); }, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        ResetEngine();
        SetUp();
        chase->SetEnabled(false);  // only the boost may touch the view here
        cam->fieldOfView = 90;
        Hold(SDL_SCANCODE_LSHIFT, true);
        c.arrange(*this);
        const float fill = gauge->fillAmount;
        Steps(c.steps);
        EXPECT_FLOAT_EQ(gauge->fillAmount, fill);
        EXPECT_FLOAT_EQ(v->NoS, 100.0f);
        EXPECT_LE(v->gasInput, 1.0f);
        EXPECT_LE(cam->fieldOfView, 90.0f);
        EXPECT_EQ(v->launched, 0.0f);
    }
}

TEST_F(NitroTest, GaugeIsFoundASecondInAndFollowsTheTag) {
    Steps(55);
    ASSERT_EQ(v->nosGauge.get(), gauge);
    // A new gauge replaces the old one within a second; the old one is let go.
    gauge->gameObject()->SetTag("Untagged");
    GameObject* g2 = GameObject::Create("OtherGauge");
    g2->SetTag("nosred");
    Image* other = g2->AddComponent<Image>();
    Steps(51);
    EXPECT_EQ(v->nosGauge.get(), other);
    // The tag is a field: a vehicle may read a gauge of another name.
    v->nosGaugeTag = "gauge2";
    gauge->gameObject()->SetTag("gauge2");
    Steps(1);
    EXPECT_EQ(v->nosGauge.get(), gauge);
}

}  // namespace
}  // namespace rr::test

// The mixer on its own: what is heard when a town full of engines plays at once, and what an
// unheard voice (out of earshot, dropped for louder ones, or mixed for no one) does meanwhile.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace rr::test {
namespace {

constexpr int kRate = 48000;

std::shared_ptr<const AudioClip> Constant(float level, size_t frames) {
    return AudioClip::FromSamples("constant", std::vector<float>(frames, level), 1, kRate);
}

VoiceParams Gain(float g, bool loop = true, float pitch = 1) {
    VoiceParams p;
    p.gainLeft = p.gainRight = g;
    p.loop = loop;
    p.pitch = pitch;
    return p;
}

TEST(MixerTest, PastTheCapTheQuietestArePlayedOnUnheard) {
    Mixer m(kRate);
    auto clip = Constant(0.001f, kRate);
    std::vector<VoiceId> ids;
    const int voices = Mixer::kMaxAudible + 6;
    for (int i = 1; i <= voices; ++i) ids.push_back(m.Start(clip, Gain(float(i)), uint32_t(i)));
    std::vector<float> out(2 * Mixer::kBlockFrames);
    m.Mix(out.data(), Mixer::kBlockFrames);
    m.Mix(out.data(), Mixer::kBlockFrames);  // gains settled
    // Only the 24 loudest: gains 7 to 30.
    float heard = 0;
    for (int i = voices - Mixer::kMaxAudible + 1; i <= voices; ++i) heard += float(i);
    EXPECT_NEAR(out[0], 0.001f * heard, 1e-5f);
    EXPECT_NEAR(out[1], 0.001f * heard, 1e-5f);
    // The dropped ones kept their place with the rest.
    for (VoiceId v : ids) EXPECT_DOUBLE_EQ(m.Position(v), 2.0 * Mixer::kBlockFrames);
}

TEST(MixerTest, UnheardVoicesMoveOnAsMixedOnesDo) {
    struct Case {
        const char* what;
        float gain;
        bool skip;
    };
    const Case cases[] = {{"out of earshot", 0, false}, {"mixed for no one", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Mixer heard(kRate), other(kRate);
        auto clip = Constant(0.5f, 1000);
        // A loop at an odd pitch wraps in both alike; a short clip that does not loop ends on time.
        const VoiceId loopA = heard.Start(clip, Gain(1, true, 1.37f), 1), loopB = other.Start(clip, Gain(c.gain, true, 1.37f), 1);
        const VoiceId shotA = heard.Start(clip, Gain(1, false), 2), shotB = other.Start(clip, Gain(c.gain, false), 2);
        std::vector<float> out(2 * 700);
        for (int block = 0; block < 3; ++block) {
            heard.Mix(out.data(), 700);
            if (c.skip)
                other.Skip(700);
            else
                other.Mix(out.data(), 700);
            EXPECT_NEAR(other.Position(loopB), heard.Position(loopA), 1e-6);
            EXPECT_EQ(other.IsActive(shotB), heard.IsActive(shotA));
        }
        EXPECT_FALSE(other.IsActive(shotB));
        if (!c.skip) {
            EXPECT_EQ(out[0], 0.0f);
        }
    }
}

}  // namespace
}  // namespace rr::test

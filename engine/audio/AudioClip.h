#pragma once
// A sound held in memory as float PCM: mono or stereo at whatever rate it was made at. The mixer
// resamples it to the device rate as it plays, so clips never need converting up front.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace rr {

class AudioClip {
public:
    /// A clip loaded from a WAV file at `path` under the content folder ($RICKSHAW_CONTENT, or
    /// the source tree's content/), shared with every other user of the same path. nullptr, with
    /// one error log line, when the path is unsafe or the file is missing or damaged.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    /// A clip made in code from interleaved samples; nullptr when the shape is impossible.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int sampleRate);
    /// Forgets the loaded clips (clips still in use stay alive with their users).
    static void ClearCache();
    /// Forgets the loaded clips nobody plays or holds any more: the next Load reads the file again.
    static void DropUnused();
    /// Bytes of samples the loaded clips hold (those in use included).
    static size_t CacheBytes();

    /// The content path it was loaded from, or the name it was made with.
    const std::string& name() const { return name_; }
    /// 1 (mono) or 2 (stereo).
    int channels() const { return channels_; }
    /// Samples per second per channel.
    int frequency() const { return sampleRate_; }
    /// Length in sample frames.
    size_t frames() const { return frames_; }
    /// Length in seconds at normal pitch.
    float length() const { return static_cast<float>(static_cast<double>(frames_) / sampleRate_); }
    /// Interleaved samples, frames() x channels().
    const float* data() const { return samples_.data(); }

private:
    AudioClip() = default;
    std::string name_;
    int channels_ = 1;
    int sampleRate_ = 22050;
    size_t frames_ = 0;
    std::vector<float> samples_;
};

}  // namespace rr

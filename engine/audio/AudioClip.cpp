/*
 * Turns a content path into decoded samples held in one shared cache. Load checks the path, looks
 * it up by resolved file name, and only on a miss reads, decodes and stores the clip through
 * FromSamples. The cache map has no lock of its own, and it shares ownership of each clip with the
 * callers.
 */
#include "engine/audio/AudioClip.h"

#include <unordered_map>

#include "engine/audio/Wav.h"
#include "engine/core/ContentDir.h"
#include "engine/core/Log.h"

namespace rr {
namespace {

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    // Clip paths come from scene files: they may only name a file inside the content folder.
    std::string why;
    const auto file = ContentPath(ContentDir(), path, &why);
    if (!file) {
        Log::Error("sound " + path + ": " + why);
        return nullptr;
    }
    const std::string key = file->string();
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;

    const auto bytes = ReadContentFile(*file, &why, kMaxWavBytes);
    PcmData pcm;
    // The null test must come first, since the decode call dereferences bytes.
    if (!bytes || !DecodeWav(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size(), pcm, &why)) {
        Log::Error("sound " + path + ": " + why);
        return nullptr;
    }
    auto clip = FromSamples(path, std::move(pcm.samples), pcm.channels, pcm.sampleRate);
    Cache()[key] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int sampleRate) {
    // Five samples in stereo leave a remainder of 1 and are refused; a positive rate keeps the
    // division in length() valid.
    if (channels < 1 || channels > 2 || sampleRate <= 0 || interleaved.empty() ||
        interleaved.size() % static_cast<size_t>(channels) != 0)
        return nullptr;
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name_ = std::move(name);
    c->channels_ = channels;
    c->sampleRate_ = sampleRate;
    // Counted before the move below empties the vector: 44100 stereo samples make 22050 frames.
    c->frames_ = interleaved.size() / static_cast<size_t>(channels);
    c->samples_ = std::move(interleaved);
    return c;
}

void AudioClip::ClearCache() { Cache().clear(); }

// A finished voice holds its clip until Mixer::Reap, so that clip survives this call until then.
void AudioClip::DropUnused() {
    // Only the cache holds these; a clip in use stays, or the next Load would make a second copy.
    std::erase_if(Cache(), [](const auto& kv) { return kv.second.use_count() == 1; });
}

size_t AudioClip::CacheBytes() {
    size_t sum = 0;
    for (const auto& [key, clip] : Cache()) sum += clip->samples_.size() * sizeof(float);
    return sum;
}

}  // namespace rr

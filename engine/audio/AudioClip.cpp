#include "engine/audio/AudioClip.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "engine/audio/Wav.h"
#include "engine/core/Log.h"

namespace rr {
namespace {

namespace fs = std::filesystem;

std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
    return cache;
}

fs::path SoundContentDir() {
    if (const char* env = std::getenv("RICKSHAW_CONTENT"); env && *env) return env;
    return RR_SOURCE_DIR "/content";
}

// Clip paths come from scene files, so a path may only name a file inside the content folder:
// no absolute paths, no "..", and no symbolic link that leads out of it.
bool ResolveInside(const fs::path& root, const std::string& relative, fs::path& out, std::string& why) {
    if (relative.empty()) return why = "the path is empty", false;
    if (relative.front() == '/' || relative.find('\\') != std::string::npos || relative.find('\0') != std::string::npos)
        return why = "the path must be relative, with '/' between parts", false;
    for (const auto& part : fs::path(relative))
        if (part == ".." || part == ".") return why = "the path may not contain '.' or '..' parts", false;
    std::error_code ec;
    const fs::path base = fs::weakly_canonical(root, ec);
    if (ec) return why = "the content folder cannot be read", false;
    out = fs::weakly_canonical(base / relative, ec);
    if (ec) return why = "the path cannot be resolved", false;
    auto rel = out.lexically_relative(base);
    if (rel.empty() || *rel.begin() == "..") return why = "the path leads outside the content folder", false;
    return true;
}

bool ReadAll(const fs::path& file, std::vector<uint8_t>& bytes, std::string& why) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return why = "no such file", false;
    const auto size = fs::file_size(file, ec);
    if (ec) return why = "cannot read its size", false;
    if (size > kMaxWavBytes) return why = "the file is larger than the 32 MB a sound may be", false;
    std::ifstream in(file, std::ios::binary);
    bytes.resize(static_cast<size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return why = "cannot read it", false;
    return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    fs::path file;
    std::string why;
    if (!ResolveInside(SoundContentDir(), path, file, why)) {
        Log::Error("sound " + path + ": " + why);
        return nullptr;
    }
    const std::string key = file.string();
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;

    std::vector<uint8_t> bytes;
    PcmData pcm;
    if (!ReadAll(file, bytes, why) || !DecodeWav(bytes.data(), bytes.size(), pcm, &why)) {
        Log::Error("sound " + path + ": " + why);
        return nullptr;
    }
    auto clip = FromSamples(path, std::move(pcm.samples), pcm.channels, pcm.sampleRate);
    Cache()[key] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                  int sampleRate) {
    if (channels < 1 || channels > 2 || sampleRate <= 0 || interleaved.empty() ||
        interleaved.size() % static_cast<size_t>(channels) != 0)
        return nullptr;
    std::shared_ptr<AudioClip> c(new AudioClip());
    c->name_ = std::move(name);
    c->channels_ = channels;
    c->sampleRate_ = sampleRate;
    c->frames_ = interleaved.size() / static_cast<size_t>(channels);
    c->samples_ = std::move(interleaved);
    return c;
}

void AudioClip::ClearCache() { Cache().clear(); }

}  // namespace rr

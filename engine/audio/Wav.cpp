/*
 * Converts between WAV bytes and interleaved float samples. Decoding walks the chunks until it
 * meets the sample data, checks the format fields against each other, and only then sizes the
 * output and converts it sample by sample. Encoding writes a fixed 44-byte header followed by
 * 16-bit samples. Both directions build numbers byte by byte in little-endian order, except float
 * samples, which are copied as they lie in memory.
 */
#include "engine/audio/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rr {
namespace {

// The top byte is widened to unsigned before the shift, because shifting a set high bit into a
// signed int would go wrong.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Always returns false, so a check can set the reason and leave in one statement; `why` may be
// null.
bool Fail(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

float SampleAt(const uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        // Copied rather than read through a float pointer, since the bytes may not be aligned. NaN
        // and infinity become silence, because clamp alone would let NaN through.
        float f;
        std::memcpy(&f, p, sizeof f);
        return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
    }
    switch (bits) {
        // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives
        // about 0.992.
        case 8: return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16: return static_cast<int16_t>(U16(p)) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word, so that the shift back down copies the
            // sign bit: FF FF FF becomes FFFFFF00 and then -1.
            int32_t v = static_cast<int32_t>(p[0] << 8 | p[1] << 16 | uint32_t(p[2]) << 24) >> 8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: return static_cast<float>(static_cast<int32_t>(U32(p))) / 2147483648.0f;
    }
}

void Put16(std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x & 0xFF));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, static_cast<uint16_t>(x & 0xFFFF));
    Put16(v, static_cast<uint16_t>(x >> 16));
}

}  // namespace

bool DecodeWav(const uint8_t* bytes, size_t size, PcmData& out, std::string* why) {
    if (size > kMaxWavBytes) return Fail(why, "the file is larger than the 32 MB a sound may be");
    if (size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return Fail(why, "not a RIFF WAVE file");

    const uint8_t* fmt = nullptr;
    size_t fmtSize = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t at = 12;
    // Chunks are walked with sizes checked against what is left, so a lying size field can never
    // send a read past the end.
    while (size - at >= 8) {
        const uint8_t* chunk = bytes + at;
        const size_t chunkSize = U32(chunk + 4);
        const size_t left = size - at - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || chunkSize > left) return Fail(why, "the format chunk is damaged");
            fmt = chunk + 8;
            fmtSize = chunkSize;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (chunkSize > left) return Fail(why, "the sample data runs past the end of the file");
            data = chunk + 8;
            dataSize = chunkSize;
            // The walk ends at the sample data, so a format chunk placed after it is not seen and
            // the file is refused for having none.
            break;
        }
        if (chunkSize > left) break;  // a damaged trailing chunk after all we need
        at += 8 + chunkSize + (chunkSize & 1);
    }
    if (!fmt) return Fail(why, "no format chunk");
    if (!data) return Fail(why, "no sample data");

    uint16_t format = U16(fmt);
    const int channels = U16(fmt + 2);
    const uint32_t rate = U32(fmt + 4);
    const int blockAlign = U16(fmt + 12);
    const int bits = U16(fmt + 14);
    if (format == kFormatExtensible) {
        // The GUID takes 16 bytes from offset 24, hence 40 in all.
        if (fmtSize < 40) return Fail(why, "the extended format chunk is too short");
        format = U16(fmt + 24);  // the first two bytes of the sub-format GUID
    }
    const bool isFloat = format == kFormatFloat;
    if (format != kFormatPcm && !isFloat) return Fail(why, "only uncompressed PCM or float samples are read");
    if (channels < 1 || channels > 2) return Fail(why, "only mono or stereo sounds are read");
    if (rate < 4000 || rate > 192000) return Fail(why, "the sample rate is outside 4000..192000 Hz");
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32))
        return Fail(why, "unsupported bits per sample");
    // The conversion below steps by bits / 8 and relies on this match; 16-bit stereo must give 4.
    // It also keeps the next division away from zero.
    if (blockAlign != channels * bits / 8) return Fail(why, "the block size does not match the format");

    // Bytes short of a whole frame at the end are dropped: 10 bytes at 4 a frame make 2 frames.
    const size_t frames = dataSize / static_cast<size_t>(blockAlign);
    if (frames == 0) return Fail(why, "the sound has no samples");

    // `out` is first touched here, after the last check, so a refused file leaves the caller's
    // data as it was.
    out.channels = channels;
    out.sampleRate = static_cast<int>(rate);
    out.samples.resize(frames * static_cast<size_t>(channels));
    const size_t bytesPerSample = static_cast<size_t>(bits / 8);
    for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = SampleAt(data + i * bytesPerSample, bits, isFloat);
    return true;
}

std::vector<uint8_t> EncodeWav16(const float* samples, size_t frames, int channels, int sampleRate) {
    const uint32_t dataBytes = static_cast<uint32_t>(frames * static_cast<size_t>(channels) * 2);
    std::vector<uint8_t> v;
    v.reserve(44 + dataBytes);
    v.insert(v.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8 bytes of tag and size, so it is 36 header bytes plus the
    // samples, not 44.
    Put32(v, 36 + dataBytes);
    v.insert(v.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(v, 16);
    Put16(v, kFormatPcm);
    Put16(v, static_cast<uint16_t>(channels));
    Put32(v, static_cast<uint32_t>(sampleRate));
    // Bytes per second: 48000 Hz stereo gives 192000.
    Put32(v, static_cast<uint32_t>(sampleRate * channels * 2));
    Put16(v, static_cast<uint16_t>(channels * 2));
    Put16(v, 16);
    v.insert(v.end(), {'d', 'a', 't', 'a'});
    Put32(v, dataBytes);
    for (size_t i = 0; i < frames * static_cast<size_t>(channels); ++i) {
        const float s = std::clamp(samples[i], -1.0f, 1.0f);
        // Scaling by 32767 lets +1 fit in 16 bits, so -1 becomes -32767 and -32768 is not
        // produced. DecodeWav divides by 32768, so full scale reads back as about 0.99997.
        Put16(v, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767.0f))));
    }
    return v;
}

}  // namespace rr

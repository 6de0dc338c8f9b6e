#include "engine/net/Picture.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <string>

// Our own private copy of the decoder, limited to the formats a promo server sends. Static, so
// it cannot clash with the renderer's own use of stb_image for files shipped with the game.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

namespace rr {
namespace {

// Pixels of downloaded pictures alive now: reserved before a decode, given back when the last
// holder of the texture lets go of it (on whichever thread that is).
std::atomic<size_t> held{0};

bool Reserve(size_t bytes, size_t cap) {
    size_t now = held.load();
    do {
        if (now > cap || bytes > cap - now) return false;
    } while (!held.compare_exchange_weak(now, now + bytes));
    return true;
}

std::string Side(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

}  // namespace

size_t PictureBytesHeld() { return held.load(); }

std::shared_ptr<Texture> DecodePicture(std::string_view bytes, std::string& why, int largestSide, size_t heldCap) {
    why.clear();
    auto refuse = [&](std::string reason) -> std::shared_ptr<Texture> {
        why = std::move(reason);
        return nullptr;
    };
    if (bytes.empty()) return refuse("no bytes");
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return refuse("too many bytes");
    largestSide = std::min(largestSide, kMaxPictureSide);

    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    // stbi_failure_reason is kept per thread by our copy of the decoder (STBI_THREAD_LOCAL).
    if (!stbi_info_from_memory(data, length, &w, &h, &channels))
        return refuse(std::string("not a PNG or JPEG header we can read (") + stbi_failure_reason() + ")");
    if (w <= 0 || h <= 0 || w > largestSide || h > largestSide)
        return refuse(Side(w, h) + " is larger than " + Side(largestSide, largestSide) + ", the most it is shown at");

    const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (!Reserve(size, heldCap))
        return refuse(Side(w, h) + " would take the downloaded pictures past their " + std::to_string(heldCap >> 20) +
                      " MiB (" + std::to_string(PictureBytesHeld()) + " bytes held now)");
    // From here on the reservation belongs to the texture, or is given back on failure.
    auto tex = std::shared_ptr<Texture>(new Texture, [size](Texture* t) {
        delete t;
        held.fetch_sub(size);
    });
    int dw = 0, dh = 0;
    stbi_uc* pixels = stbi_load_from_memory(data, length, &dw, &dh, &channels, 4);
    if (!pixels) return refuse(std::string("cannot be decoded (") + stbi_failure_reason() + ")");
    if (dw != w || dh != h) {
        stbi_image_free(pixels);
        return refuse("its size changed while decoding");
    }
    tex->width = w;
    tex->height = h;
    tex->rgba.assign(pixels, pixels + size);
    stbi_image_free(pixels);
    return tex;
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queued_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void PictureDecoder::Queue(std::unique_ptr<PictureJob> job) {
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(job));
        ++pending_;
        if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
}

std::deque<std::unique_ptr<PictureJob>> PictureDecoder::TakeFinished() {
    std::lock_guard lock(mutex_);
    std::deque<std::unique_ptr<PictureJob>> out;
    out.swap(finished_);
    pending_ -= out.size();
    return out;
}

size_t PictureDecoder::pending() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

void PictureDecoder::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
        if (stopping_) return;
        std::unique_ptr<PictureJob> job = std::move(queued_.front());
        queued_.pop_front();
        lock.unlock();
        job->texture = DecodePicture(job->bytes, job->why, job->largestSide, job->heldCap);
        lock.lock();
        finished_.push_back(std::move(job));
    }
}

}  // namespace rr

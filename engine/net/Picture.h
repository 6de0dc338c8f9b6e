#pragma once
// Turning downloaded bytes into a picture the UI can show. The bytes come from a server we do
// not control, so the header is read first and anything larger than the place it is shown at,
// or more than the pictures already held leave room for, is refused before a pixel is decoded.
// Decoding runs on a worker of its own (PictureDecoder), so a large picture never holds a frame.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "engine/render/Texture.h"

namespace rr {

/// Widest and tallest downloaded picture we decode anywhere, in pixels.
constexpr int kMaxPictureSide = 4096;

/// Bytes of pixels held right now by every picture DecodePicture has made and someone still holds.
size_t PictureBytesHeld();

/// Decodes a PNG or JPEG into an RGBA texture. Refused (nullptr, `why` says so) when the header
/// is unreadable, wider or taller than `largestSide`, or when its pixels would take
/// PictureBytesHeld() past `heldCap`. Logs nothing and may run on any thread.
std::shared_ptr<Texture> DecodePicture(std::string_view bytes, std::string& why, int largestSide = kMaxPictureSide,
                                       size_t heldCap = static_cast<size_t>(-1));

/// One picture to decode off the main thread, and what became of it.
struct PictureJob {
    std::string bytes;                 ///< the encoded picture, handed back untouched
    int largestSide = kMaxPictureSide; ///< refused when wider or taller
    size_t heldCap = 0;                ///< refused when the pictures held would pass this
    std::shared_ptr<Texture> texture;  ///< the result; null when refused
    std::string why;                   ///< why it was refused
    std::shared_ptr<void> owner;       ///< whoever asked, untouched by the worker
};

/// A worker thread decoding pictures one after another. The main thread queues jobs and takes
/// the finished ones back at a frame boundary; nothing else crosses between them.
class PictureDecoder {
public:
    PictureDecoder() = default;
    /// Finishes the picture being decoded, drops the queued ones and stops the worker.
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    /// Hands a job to the worker (started on the first one).
    void Queue(std::unique_ptr<PictureJob> job);
    /// The jobs finished since the last call, in the order they were queued.
    std::deque<std::unique_ptr<PictureJob>> TakeFinished();
    /// Jobs queued and not taken back yet.
    size_t pending() const;

private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::unique_ptr<PictureJob>> queued_, finished_;
    size_t pending_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace rr

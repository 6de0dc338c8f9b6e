#pragma once
// Web downloads of text and pictures, run by libcurl's multi interface and advanced once a frame
// from the main loop (no threads of ours). The promo feed fetches its links files and pictures here.
//
//   auto d = Downloads::Get().Fetch(serverlink, DownloadKind::Text);
//   co_await WaitForDownload(d);
//   if (!d->body().empty()) ...;   // empty on any failure, like every caller expects
//
// A picture is decoded too, on a worker of its own, and its download ends (texture() set) at the
// frame boundary after the pixels are there: the main loop never waits for a decode.
//
// Every download is bounded: connect and total timeouts, a size cap enforced while receiving,
// TLS verification, only http and https (for the first request and for every redirect), and a
// few redirects at most. A failure ends with ok() false, an empty body and one log line saying why.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/net/Picture.h"

namespace rr {

/// What is being fetched; decides the size cap.
enum class DownloadKind { Text, Picture };

/// Limits for every download started after they are set.
struct DownloadSettings {
    float connectTimeout = 5.0f;           ///< seconds to reach the server
    float totalTimeout = 15.0f;            ///< seconds for the whole download, redirects included
    size_t textCap = 64 * 1024;            ///< bytes; a links file or JSON record is far smaller
    size_t pictureCap = 4 * 1024 * 1024;   ///< bytes; a promo picture is a few hundred KiB
    /// Bytes of pixels every downloaded picture held at once may take: two 1024x1024 popups and
    /// a strip of icons fit; six pictures that each unpack to 64 MiB do not.
    size_t decodedCap = 16 * 1024 * 1024;
    int maxRedirects = 5;                  ///< redirects followed before giving up
};

/// One download. Shared between whoever waits for it and the Downloads service.
class Download {
public:
    /// A download not started yet; made by Downloads::Fetch.
    Download(std::string url, DownloadKind kind, int largestSide = kMaxPictureSide)
        : url_(std::move(url)), kind_(kind), largestSide_(largestSide) {}

    /// The address asked for.
    const std::string& url() const { return url_; }
    /// Text or picture.
    DownloadKind kind() const { return kind_; }
    /// True once the download has ended, well or not.
    bool done() const { return done_; }
    /// True when done with a complete 2xx response within the limits.
    bool ok() const { return ok_; }
    /// The final HTTP status code, 0 when no response arrived.
    long status() const { return status_; }
    /// The bytes received; empty until done and after any failure.
    const std::string& body() const { return body_; }
    /// Why it failed, for the log; empty when ok.
    const std::string& error() const { return error_; }
    /// A picture's pixels once done and ok; null for text and after any failure.
    const std::shared_ptr<Texture>& texture() const { return texture_; }

private:
    friend class Downloads;
    std::string url_;
    DownloadKind kind_;
    int largestSide_;
    bool done_ = false;
    bool ok_ = false;
    long status_ = 0;
    std::string body_;
    std::string error_;
    std::shared_ptr<Texture> texture_;
};

/// The engine's download service: a System polled at the start of each frame.
class Downloads : public System {
public:
    /// The one service. It joins the running world on the first Fetch (or on Attach).
    static Downloads& Get() { return *current_; }
    /// Stops whatever is still running; nobody hears of it any more.
    ~Downloads() override;

    /// Starts fetching `url`. Addresses that are not http or https fail at once (done, not ok).
    /// A picture wider or taller than `largestSide` (the most it is shown at) is refused from its
    /// header. Dropping every reference to the result before it is done cancels the download.
    std::shared_ptr<Download> Fetch(const std::string& url, DownloadKind kind, int largestSide = kMaxPictureSide);

    /// Limits used by later Fetch calls.
    DownloadSettings& settings() { return settings_; }

    /// Adds the service to the world's systems if it is not there yet.
    void Attach();
    /// Advances every download and finishes the ones that have ended, pictures decoded.
    void BeginFrame() override;
    /// Downloads still running, pictures being decoded included.
    size_t inFlight() const { return active_.size() + decoder_.pending(); }

private:
    friend class Engine;
    static inline Downloads* current_ = nullptr;
    struct Transfer;
    Downloads();
    void Finish(Transfer& t, int curlResult);
    void End(Download& d, std::string why);
    void TakeDecoded();
    static size_t OnData(char* data, size_t size, size_t count, void* user);

    void* multi_ = nullptr;  // CURLM*, kept out of this header
    std::vector<std::unique_ptr<Transfer>> active_;
    DownloadSettings settings_;
    std::map<std::string, std::string> failing_;  // address -> the failure last logged for it
    bool attached_ = false;
    PictureDecoder decoder_;  // last: its worker stops before anything it could reach goes away
};

/// A routine's wait for a download to end: `co_await WaitForDownload(d);`. Takes the download
/// by reference so that no shared_ptr is a temporary of the co_await (see engine/core/Routine.h).
inline WaitUntil WaitForDownload(const std::shared_ptr<Download>& d) {
    return WaitUntil([d] { return !d || d->done(); });
}

}  // namespace rr

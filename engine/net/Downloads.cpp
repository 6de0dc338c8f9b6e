#include "engine/net/Downloads.h"

#include <curl/curl.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/net/Net.h"
#include "engine/net/Url.h"

namespace rr {

struct Downloads::Transfer {
    std::shared_ptr<Download> download;
    CURL* easy = nullptr;
    size_t cap = 0;
    bool oversized = false;  // the write callback stopped the transfer at the cap
    std::string received;    // handed to the Download only when everything checks out
    char curlError[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

CURLM* asMulti(void* m) { return static_cast<CURLM*>(m); }

long millis(float seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0f)); }

const char* kindName(DownloadKind k) { return k == DownloadKind::Text ? "text" : "picture"; }

}  // namespace

Downloads::Downloads() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    if (!multi_) Log::Error("downloads: libcurl could not start; every download will fail");
}

Downloads::~Downloads() {
    for (auto& t : active_) curl_multi_remove_handle(asMulti(multi_), t->easy);
    active_.clear();
    if (multi_) curl_multi_cleanup(asMulti(multi_));
    curl_global_cleanup();
}

void Downloads::Attach() {
    if (attached_) return;
    World::Get().AddSystem(this);
    attached_ = true;
}

size_t Downloads::OnData(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t.received.size() + n > t.cap) {
        // Returning short makes libcurl abort with a write error: we never hold more than the cap.
        t.oversized = true;
        return 0;
    }
    t.received.append(data, n);
    return n;
}

std::shared_ptr<Download> Downloads::Fetch(const std::string& url, DownloadKind kind, int largestSide) {
    Attach();
    auto d = std::make_shared<Download>(url, kind, largestSide);
    auto fail = [&](const std::string& why) {
        d->done_ = true;
        d->error_ = why;
        Log::Warning(std::string("download of ") + kindName(kind) + " " + UrlForLog(url) + " refused: " + why);
        return d;
    };
    // libcurl would refuse these too; checking here keeps odd addresses from scene settings or
    // downloaded files out of it altogether and ends the wait at once.
    if (std::string why = UrlProblem(url, {"http", "https"}); !why.empty()) return fail(why);
    if (!multi_) return fail("libcurl is not available");

    auto t = std::make_unique<Transfer>();
    t->download = d;
    t->cap = kind == DownloadKind::Text ? settings_.textCap : settings_.pictureCap;
    t->easy = curl_easy_init();
    if (!t->easy) return fail("libcurl could not make a transfer");

    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->curlError);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Downloads::OnData);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    const std::string agent = Net::UserAgent();
    if (!agent.empty()) curl_easy_setopt(e, CURLOPT_USERAGENT, agent.c_str());
    // Leaving the game (or a scene) while a name lookup hangs must not wait for that lookup.
    curl_easy_setopt(e, CURLOPT_QUICK_EXIT, 1L);
    // Only the web, for the first request and every hop after it: a redirect to file:, ftp: or
    // anything else is refused by libcurl before it is followed.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(settings_.maxRedirects));
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, millis(settings_.connectTimeout));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, millis(settings_.totalTimeout));
    // A response that announces more than the cap is refused from its Content-Length, before any
    // of the body is read; one without a length is cut off by OnData when it passes the cap.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->cap));

    if (curl_multi_add_handle(asMulti(multi_), e) != CURLM_OK) return fail("libcurl would not start the transfer");
    active_.push_back(std::move(t));
    return d;
}

void Downloads::BeginFrame() {
    TakeDecoded();
    if (active_.empty()) return;

    // Nobody holds the download any more (its routine ended with its object, the scene went
    // away): stop it instead of letting it run to its timeout.
    std::erase_if(active_, [this](const std::unique_ptr<Transfer>& t) {
        if (t->download.use_count() > 1) return false;
        curl_multi_remove_handle(asMulti(multi_), t->easy);
        Log::Debug("download of " + UrlForLog(t->download->url()) + " dropped: nobody waits for it");
        return true;
    });

    int running = 0;
    curl_multi_perform(asMulti(multi_), &running);

    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(asMulti(multi_), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        const CURLcode result = msg->data.result;  // msg is invalid once the handle is removed
        curl_multi_remove_handle(asMulti(multi_), msg->easy_handle);
        if (!t) continue;
        Finish(*t, result);
        std::erase_if(active_, [t](const std::unique_ptr<Transfer>& a) { return a.get() == t; });
    }
}

void Downloads::Finish(Transfer& t, int curlResult) {
    Download& d = *t.download;
    const auto result = static_cast<CURLcode>(curlResult);
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &d.status_);

    std::string why;
    if (t.oversized || result == CURLE_FILESIZE_EXCEEDED) {
        why = "larger than the " + std::to_string(t.cap) + "-byte cap for a " + kindName(d.kind_);
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        why = "timed out (" + std::string(t.curlError) + ")";
    } else if (result == CURLE_UNSUPPORTED_PROTOCOL && d.status_ >= 300 && d.status_ <= 399) {
        why = "refused a redirect to a scheme other than http or https (" + std::string(t.curlError) + ")";
    } else if (result == CURLE_UNSUPPORTED_PROTOCOL || result == CURLE_WEIRD_SERVER_REPLY) {
        // libcurl says "unsupported protocol" for a reply without an HTTP status line too: that
        // is a server sending garbage (or HTTP/0.9, which nobody serves on purpose), not a redirect.
        why = "the server's reply is not HTTP (garbage or HTTP/0.9: " + std::string(t.curlError) + ")";
    } else if (result != CURLE_OK) {
        why = std::string(curl_easy_strerror(result));
        if (t.curlError[0]) why += " (" + std::string(t.curlError) + ")";
    } else if (d.status_ < 200 || d.status_ > 299) {
        why = "HTTP status " + std::to_string(d.status_);
    }

    if (!why.empty()) return End(d, why);
    Log::Debug(std::string("downloaded ") + kindName(d.kind_) + " " + UrlForLog(d.url_) + " (" +
               std::to_string(t.received.size()) + " bytes)");
    if (d.kind_ == DownloadKind::Text) {
        d.body_ = std::move(t.received);
        return End(d, {});
    }
    // The picture ends once its pixels are back from the worker, at a later frame boundary.
    auto job = std::make_unique<PictureJob>();
    job->bytes = std::move(t.received);
    job->largestSide = d.largestSide_;
    job->heldCap = settings_.decodedCap;
    job->owner = t.download;
    decoder_.Queue(std::move(job));
}

void Downloads::End(Download& d, std::string why) {
    d.done_ = true;
    d.ok_ = why.empty();
    if (d.ok_) {
        failing_.erase(d.url_);
        return;
    }
    d.body_.clear();
    d.texture_.reset();
    d.error_ = std::move(why);
    const std::string line = std::string("download of ") + kindName(d.kind_) + " " + UrlForLog(d.url_) + " failed: " + d.error_;
    // An address that keeps failing the same way (offline, its host gone) is retried on a timer
    // for as long as the game runs: it is said once, and again only once it works or fails otherwise.
    auto [known, fresh] = failing_.try_emplace(d.url_, d.error_);
    if (!fresh && known->second == d.error_) return Log::Debug(line + " (again)");
    known->second = d.error_;
    Log::Warning(line);
}

void Downloads::TakeDecoded() {
    for (auto& job : decoder_.TakeFinished()) {
        auto d = std::static_pointer_cast<Download>(job->owner);
        job->owner.reset();
        // Nobody waits any more: the pixels go with the job, and their room in the cap with them.
        if (d.use_count() == 1) continue;
        if (!job->texture) {
            End(*d, "picture refused: " + job->why);
            continue;
        }
        d->texture_ = std::move(job->texture);
        d->body_ = std::move(job->bytes);
        End(*d, {});
    }
}

}  // namespace rr

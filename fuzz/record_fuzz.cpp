// JSON records as any server might send them: reading never throws or crashes, and a body that
// is not the record leaves every member as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/promo/PromoFeed.h"

namespace {

const std::string kSentinel = "unchanged";

template <class R, class... M>
void Check(std::string_view text, M R::*... members) {
    R record;
    ((record.*members = kSentinel), ...);
    const bool ok = record.Read(text);
    if (!ok && (... || (record.*members != kSentinel))) std::abort();
    // Reading is a pure function of the text.
    R again;
    if (again.Read(text) != ok) std::abort();
    if (ok && (... || (record.*members != again.*members))) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace rr::game;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Check(text, &Credentials::Gameurl1, &Credentials::Gameurl2, &Credentials::Gameurl3);
    Check(text, &ChartBoostCredentials::FirstGameBundleID, &ChartBoostCredentials::Gameurl1,
          &ChartBoostCredentials::Gameurl2);
    Check(text, &ImagesCredentials::GameImagesurl1, &ImagesCredentials::GameImagesurl2,
          &ImagesCredentials::GameImagesurl3, &ImagesCredentials::GameImagesurl4, &ImagesCredentials::GameImagesurl5);
    return 0;
}

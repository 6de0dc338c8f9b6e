// Links files as any server might send them: splitting must give back exactly the bytes it was
// given, and the popup's choice must only ever pick line 2 or line 3.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/promo/PromoFeed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto lines = rr::game::SplitLinks(body);

    std::string joined;
    size_t feeds = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) joined += '\n';
        joined += lines[i];
        if (lines[i].find('\n') != std::string::npos) std::abort();
    }
    for (char c : body) feeds += c == '\n';
    if (joined != body || lines.size() != feeds + 1) std::abort();

    // Both kinds of app: game 1 itself (its identifier is line 1) and any other.
    for (const std::string appId : {lines[0], lines[0] + "x"}) {
        const auto choice = rr::game::ChoosePopupGame(lines, appId);
        const size_t line = appId == lines[0] ? 2 : 1;
        if (choice.found != (lines.size() > line)) std::abort();
        if (choice.found && (choice.gameUrl != lines[line] || choice.firstImage != (line == 1))) std::abort();
    }

    // The same bytes as an address from a scene: the file name never carries a path or query.
    const std::string name = rr::game::AddressFileName(body);
    if (name.find_first_of("/?#") != std::string::npos) std::abort();
    return 0;
}

// Links files as any server might send them: splitting gives one line per line feed, plus one,
// each line the bytes between its line feeds without the white space at their ends, and the
// popup's choice only ever picks line 2 or line 3.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/promo/PromoFeed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const auto lines = rr::game::SplitLinks(body);

    constexpr std::string_view kBlank = " \t\r\v\f";
    size_t from = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const size_t lf = std::min(body.find('\n', from), body.size());
        if (i + 1 < lines.size() && lf == body.size()) std::abort();  // more lines than line feeds
        const std::string_view piece = body.substr(from, lf - from);
        const std::string& line = lines[i];
        if (line.find('\n') != std::string::npos || piece.find(line) == std::string_view::npos) std::abort();
        if (!line.empty() && (kBlank.find(line.front()) != std::string_view::npos ||
                              kBlank.find(line.back()) != std::string_view::npos))
            std::abort();
        if (line.empty() && piece.find_first_not_of(kBlank) != std::string_view::npos) std::abort();
        from = lf + 1;
    }
    if (from != body.size() + 1) std::abort();  // every byte belongs to a line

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

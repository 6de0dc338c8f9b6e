/*
 * Turns the text a server sends into the few values the promo code needs, and works out which
 * address to ask. Plain text goes through SplitLinks and then ChoosePopupGame; JSON goes through
 * ReadJsonRecord, which the three record types share by handing it a table of keys and targets.
 * The only state kept between calls is the promo base, written by SetPromoBase and read by
 * PromoAddress.
 */
#include "game/promo/PromoFeed.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace rr::game {

namespace {

// A line's white space at either end: the carriage return of a CRLF file, stray blanks. What is
// left inside is the opener's to judge.
std::string_view Trimmed(std::string_view line) {
    constexpr std::string_view kBlank = " \t\r\v\f";
    const size_t first = line.find_first_not_of(kBlank);
    // A line of nothing but blanks has no first character to keep; without this return, substr
    // would get npos as its start and throw.
    if (first == std::string_view::npos) return {};
    return line.substr(first, line.find_last_not_of(kBlank) - first + 1);
}

}  // namespace

std::vector<std::string> SplitLinks(std::string_view body) {
    std::vector<std::string> lines;
    size_t from = 0;
    for (;;) {
        const size_t lf = body.find('\n', from);
        if (lf == std::string_view::npos) break;
        lines.emplace_back(Trimmed(body.substr(from, lf - from)));
        from = lf + 1;
    }
    // What follows the last line feed counts as a line even when empty: "a\nb\n" gives "a", "b"
    // and "", and an empty body gives one empty line.
    lines.emplace_back(Trimmed(body.substr(from)));
    return lines;
}

PopupChoice ChoosePopupGame(const std::vector<std::string>& lines, std::string_view appId) {
    PopupChoice choice;
    if (lines.empty()) return choice;
    // Game 1 must not advertise itself, so it alone shows game 2.
    const bool isGame1 = lines[0] == appId;
    // Indexes count from 0, so game 1 needs three lines and every other app two. With two lines,
    // game 1 gets line = 2, the size 2 is not above it, and nothing is found.
    const size_t line = isGame1 ? 2 : 1;
    if (lines.size() <= line) return choice;
    // This says only that the line exists. A blank line still counts and gives an empty gameUrl,
    // which showchartBoost turns away.
    choice.found = true;
    choice.gameUrl = lines[line];
    choice.firstImage = !isGame1;
    return choice;
}

bool ReadJsonRecord(std::string_view text, std::span<const TextMember> members) {
    // No exceptions: a server's bad body is an ordinary outcome, not an error of ours.
    const auto doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    // Text that fails to parse gives a discarded value, which is not an object, so this one test
    // covers broken JSON as well as arrays and bare values.
    if (!doc.is_object()) return false;
    std::vector<const std::string*> found(members.size(), nullptr);
    for (size_t i = 0; i < members.size(); ++i) {
        auto it = doc.find(members[i].key);
        if (it == doc.end()) continue;
        if (!it->is_string()) return false;
        found[i] = it->get_ptr<const std::string*>();
    }
    // Writing waits until the listed keys have all been checked, which is what leaves the targets
    // alone on failure. The pointers in found lead into doc, so doc must still be alive here.
    for (size_t i = 0; i < members.size(); ++i) *members[i].into = found[i] ? *found[i] : std::string();
    return true;
}

bool Credentials::Read(std::string_view text) {
    const TextMember m[] = {{"Gameurl1", &Gameurl1}, {"Gameurl2", &Gameurl2}, {"Gameurl3", &Gameurl3}};
    return ReadJsonRecord(text, m);
}

bool ChartBoostCredentials::Read(std::string_view text) {
    const TextMember m[] = {
        {"FirstGameBundleID", &FirstGameBundleID}, {"Gameurl1", &Gameurl1}, {"Gameurl2", &Gameurl2}};
    return ReadJsonRecord(text, m);
}

bool ImagesCredentials::Read(std::string_view text) {
    const TextMember m[] = {{"GameImagesurl1", &GameImagesurl1}, {"GameImagesurl2", &GameImagesurl2},
                            {"GameImagesurl3", &GameImagesurl3}, {"GameImagesurl4", &GameImagesurl4},
                            {"GameImagesurl5", &GameImagesurl5}};
    return ReadJsonRecord(text, m);
}

std::string AddressFileName(std::string_view address) {
    // The query is cut first because it may hold slashes itself: "host/a/b.txt?q=1/2" must give
    // "b.txt", not "2".
    address = address.substr(0, address.find_first_of("?#"));
    const size_t scheme = address.find("://");
    // The search starts past "://" so that the scheme's own slashes are not taken for a path; an
    // address that is only a host has no file name.
    const size_t pathStart = address.find('/', scheme == std::string_view::npos ? 0 : scheme + 3);
    if (pathStart == std::string_view::npos) return {};
    return std::string(address.substr(address.rfind('/') + 1));
}

namespace {
std::string& PromoBase() {
    static std::string base;
    return base;
}
}  // namespace

void SetPromoBase(std::string base) { PromoBase() = std::move(base); }

std::string PromoAddress(const std::string& configured) {
    const std::string& base = PromoBase();
    if (base.empty() || configured.empty()) return configured;
    // Slashes at the end go before exactly one is added, so a base set with or without them gives
    // the same address.
    std::string out = base;
    while (!out.empty() && out.back() == '/') out.pop_back();
    return out + "/" + AddressFileName(configured);
}

}  // namespace rr::game

/*
 * Loads the JSON files a scene is made of, through a reader that takes them from the content
 * folder or from memory. Add gives a file an index without reading it, Queue puts it in line, and
 * ParseNext reads one file a call. Parsing a file also queues the includes and prefabs it names,
 * so calling ParseNext until it returns false reaches whatever the queued files lead to. Nesting
 * is limited during the parse itself, and parse errors go to the shared error list under the
 * file's label.
 */
#include "engine/scene/SceneFiles.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/ContentDir.h"
#include "engine/core/Reflect.h"

namespace rr {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Gives "Type.field" for a negative index and "Type.field[2]" for index 2.
std::string SceneLoadErrors::FieldLabel(const Component* c, const FieldInfo& f, long index) {
    std::string label = c->typeInfo().name + "." + f.name;
    if (index >= 0) label += "[" + std::to_string(index) + "]";
    return label;
}

// ---- readers -----------------------------------------------------------------------------------

ContentSceneFiles::ContentSceneFiles(const fs::path& contentDir) {
    fs::path dir = contentDir.lexically_normal();
    // A path with a trailing slash, such as "game/content/", has an empty filename. Stepping to
    // its parent gives "game/content", so the label becomes "content" and not an empty string.
    if (dir.filename().empty()) dir = dir.parent_path();
    dirLabel_ = dir.filename().string();
    scenesDir_ = dir / "scenes";
    prefabsDir_ = dir / "prefabs";
}

std::string ContentSceneFiles::Label(bool prefab, const std::string& name) const {
    return dirLabel_ + (prefab ? "/prefabs/" + name + ".json" : "/scenes/" + name);
}

std::optional<std::string> ContentSceneFiles::Read(bool prefab, const std::string& name, std::string& why) const {
    // Prefabs are named without an extension and scene files with one, so ".json" is added for
    // prefabs alone.
    auto path = ContentPath(prefab ? prefabsDir_ : scenesDir_, prefab ? name + ".json" : name, &why);
    if (!path) return std::nullopt;
    return ReadContentFile(*path, &why);
}

std::string MemorySceneFiles::Label(bool prefab, const std::string& name) const {
    return prefab ? "memory/prefabs/" + name + ".json" : "memory/scenes/" + name;
}

std::optional<std::string> MemorySceneFiles::Read(bool prefab, const std::string& name, std::string& why) const {
    const auto& texts = prefab ? prefabs : scenes;
    // Texts are looked up by the bare name, so a prefab's key carries no ".json" even though its
    // label does.
    auto it = texts.find(name);
    if (it == texts.end()) {
        why = "no such file";
        return std::nullopt;
    }
    return it->second;
}

// ---- depth ---------------------------------------------------------------------------------------

namespace {

// The library's own document builder, stopping the parse at the first value nested too deep, so
// the depth costs nothing beside the parse itself.
class CappedDom {
public:
    using Dom = nlohmann::detail::json_sax_dom_parser<json>;
    // The true lets the document builder throw on a syntax error or an oversized number. That
    // leaves a false from the parse to mean one thing, that the depth limit was passed.
    CappedDom(json& out, int maxDepth) : dom_(out, true), maxDepth_(maxDepth) {}
    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return dom_.number_float(v, s); }
    bool string(json::string_t& v) { return dom_.string(v); }
    bool binary(json::binary_t& v) { return dom_.binary(v); }
    bool key(json::string_t& v) { return dom_.key(v); }
    bool start_object(std::size_t n) { return Deeper() && dom_.start_object(n); }
    bool end_object() { return --depth_, dom_.end_object(); }
    bool start_array(std::size_t n) { return Deeper() && dom_.start_array(n); }
    bool end_array() { return --depth_, dom_.end_array(); }
    template <class Exception>
    bool parse_error(std::size_t at, const std::string& token, const Exception& e) {
        return dom_.parse_error(at, token, e);
    }

private:
    // Objects and lists count, plain values do not. With a limit of 2, [[1]] is accepted and
    // [[[1]]] stops at the third bracket.
    bool Deeper() { return ++depth_ <= maxDepth_; }
    Dom dom_;
    int depth_ = 0;
    int maxDepth_;
};

}  // namespace

// Returns false for depth alone; other errors are thrown. A refused document is half built, so it
// is reset to null.
bool ParseJsonCapped(std::string_view text, int maxDepth, json& out) {
    CappedDom dom(out, maxDepth);
    if (json::sax_parse(text, &dom)) return true;
    out = json();
    return false;
}

// Finds the line of the first bracket beyond maxDepth, or 0 if there is none. It counts brackets
// without parsing, which is enough to locate what the parser has already refused.
size_t JsonTooDeepAt(std::string_view text, int maxDepth) {
    int depth = 0;
    size_t line = 1;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            // Skips the character after a backslash, so an escaped quote does not end the string
            // and expose brackets inside it.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return line;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return 0;
}

namespace {

// Lines count from 1, and an offset past the end is taken as the end.
size_t LineAt(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// Where a number the library could not hold was written: its line and the key before it, found
// only once parsing has failed.
std::string PlaceOfNumber(std::string_view text, const std::string& what) {
    const size_t q = what.find('\'');
    const size_t e = q == std::string::npos ? q : what.find('\'', q + 1);
    if (e == std::string::npos) return "";
    const std::string number = what.substr(q + 1, e - q - 1);
    const size_t at = number.empty() ? std::string_view::npos : text.find(number);
    if (at == std::string_view::npos) return "";
    std::string place = "line " + std::to_string(LineAt(text, at)) + ": ";
    // The key is the last quoted text followed by a colon before the number.
    const size_t colon = text.rfind(':', at);
    const size_t close = colon == std::string_view::npos ? colon : text.rfind('"', colon);
    const size_t open = close == std::string_view::npos || close == 0 ? std::string_view::npos : text.rfind('"', close - 1);
    // A gap of 80 characters or more between the quotes is not taken for a key, and the line alone
    // is given.
    if (open != std::string_view::npos && close - open < 80) place += std::string(text.substr(open + 1, close - open - 1)) + ": ";
    return place;
}

}  // namespace

// ---- files -----------------------------------------------------------------------------------

SceneFiles::SceneFiles(std::shared_ptr<const SceneFileReader> reader, SceneLoadErrors& errors)
    : reader_(std::move(reader)), errors_(errors) {}

// Asking again for the same file returns the same index. The prefix keeps a scene file and a
// prefab of equal name apart.
int SceneFiles::Add(bool prefab, const std::string& name) {
    std::string key = (prefab ? "p:" : "s:") + name;
    auto it = index_.find(key);
    if (it != index_.end()) return it->second;
    SceneFile f;
    f.prefab = prefab;
    f.name = name;
    f.label = reader_->Label(prefab, name);
    const int i = static_cast<int>(files_.size());
    files_.push_back(std::move(f));
    index_.emplace(std::move(key), i);
    return i;
}

// A file enters the queue at most once, so files that refer to each other do not keep the parsing
// going forever.
void SceneFiles::Queue(int i) {
    SceneFile& f = files_[static_cast<size_t>(i)];
    if (f.parsed || f.queued) return;
    f.queued = true;
    queue_.push_back(i);
}

bool SceneFiles::ParseNext() {
    if (queue_.empty()) return false;
    const int i = queue_.front();
    queue_.pop_front();
    Parse(i);
    return true;
}

void SceneFiles::Parse(int i) {
    SceneFile& f = files_[static_cast<size_t>(i)];
    if (f.parsed) return;
    // Set before reading, so a file that fails is not tried again.
    f.parsed = true;
    std::string why;
    auto text = reader_->Read(f.prefab, f.name, why);
    if (!text) {
        // An unreadable file just records the reason in why; unlike a parse error, it adds nothing
        // to errors_ at this point.
        f.why = why;
        return;
    }
    // Depth is checked while parsing: every later reader of a value (and a message quoting it)
    // may walk it recursively.
    try {
        if (!ParseJsonCapped(*text, kMaxValueDepth, f.doc)) {
            errors_.Add(f.label + ": line " + std::to_string(JsonTooDeepAt(*text, kMaxValueDepth)) +
                        ": values are nested more than " + std::to_string(kMaxValueDepth) + " deep");
            return;
        }
    } catch (const json::exception& e) {
        std::string what = e.what();
        // Cuts the library's tag: "[json.exception.out_of_range.406] number overflow" becomes
        // "number overflow".
        if (auto p = what.find("] "); what.rfind("[json.exception", 0) == 0 && p != std::string::npos)
            what = what.substr(p + 2);
        // 406 is the library's id for a number too large to hold. That message has no position,
        // whereas a syntax error already names its line and column.
        errors_.Add(f.label + ": " + (e.id == 406 ? PlaceOfNumber(*text, what) : "") + what);
        return;
    }
    f.ok = true;
    // Find the files this one needs so they are parsed a step each before building starts.
    if (f.prefab) {
        ScanEntry(f.doc);
    } else if (f.doc.is_object()) {
        if (auto o = f.doc.find("objects"); o != f.doc.end()) ScanList(*o);
    }
}

void SceneFiles::ScanList(const json& list) {
    if (!list.is_array()) return;
    for (const json& e : list) ScanEntry(e);
}

// Parts of the wrong shape are passed over without an error, as this looks for file names alone.
// The recursion is bounded by the depth limit the parse enforced.
void SceneFiles::ScanEntry(const json& e) {
    if (!e.is_object()) return;
    if (auto it = e.find("include"); it != e.end() && it->is_string()) Queue(Add(false, it->get<std::string>()));
    if (auto it = e.find("prefab"); it != e.end() && it->is_string()) Queue(Add(true, it->get<std::string>()));
    if (auto it = e.find("children"); it != e.end()) ScanList(*it);
    // An override can insert whole entries, which may name files too: {"Panel": {"insert":
    // [{"object": {"prefab": "Button"}}]}} queues the prefab Button.
    if (auto ov = e.find("overrides"); ov != e.end() && ov->is_object())
        for (const json& o : *ov)
            if (auto ins = o.is_object() ? o.find("insert") : o.end(); ins != o.end() && ins->is_array())
                for (const json& one : *ins)
                    if (auto object = one.is_object() ? one.find("object") : one.end(); object != one.end()) ScanEntry(*object);
}

// Frees the parsed values but keeps labels, indices and the parsed flags, so nothing is read
// again. Whatever points into a document, as an operation's node does, must be finished with by
// then.
void SceneFiles::Release() {
    for (SceneFile& f : files_) f.doc = json();
}

}  // namespace rr

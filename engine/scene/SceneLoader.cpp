#include "engine/scene/SceneLoader.h"

#include <algorithm>
#include <deque>
#include <glm/gtc/type_ptr.hpp>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>

#include "engine/core/ContentDir.h"
#include "engine/core/Euler.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"

namespace rr {

namespace fs = std::filesystem;
using json = nlohmann::json;
using namespace std::string_view_literals;

namespace {

constexpr int kSelf = -2;  // base marker: the object this entry makes is its own prefab root
constexpr size_t kBuildBatch = 256;
constexpr size_t kResolveBatch = 2048;
constexpr int kMaxDepth = 128;
constexpr std::string_view kFieldPrefix = "field:";

// The stages of a build and how far along the progress bar each one ends.
constexpr float kParsedAt = 0.2f, kFlattenedAt = 0.25f, kBuiltAt = 0.9f;

std::string Shown(const json& v) { return ShownJson(v); }

enum class Key {
    Name, Tag, Active, Layer, Position, Rotation, Scale, Components, Children, Path, Prefab, Overrides, Include, Insert,
    Generated, Other
};

Key KeyOf(std::string_view k) {
    if (k == "name"sv) return Key::Name;
    if (k == "components"sv) return Key::Components;
    if (k == "position"sv) return Key::Position;
    if (k == "rotation"sv) return Key::Rotation;
    if (k == "scale"sv) return Key::Scale;
    if (k == "children"sv) return Key::Children;
    if (k == "tag"sv) return Key::Tag;
    if (k == "active"sv) return Key::Active;
    if (k == "layer"sv) return Key::Layer;
    if (k == "path"sv) return Key::Path;
    if (k == "prefab"sv) return Key::Prefab;
    if (k == "overrides"sv) return Key::Overrides;
    if (k == "include"sv) return Key::Include;
    if (k == "insert"sv) return Key::Insert;
    if (k == "generated"sv) return Key::Generated;
    return Key::Other;
}

struct FieldKeyHash {
    size_t operator()(const std::pair<const Component*, const FieldInfo*>& k) const noexcept {
        return std::hash<const void*>()(k.first) * 31u ^ std::hash<const void*>()(k.second);
    }
};

}  // namespace

struct SceneFileBuild::Impl {
    struct File {
        std::string label;  // as messages show it: "content/scenes/menu.json"
        fs::path path;
        bool prefab = false;
        bool queued = false;
        bool parsed = false;
        bool ok = false;
        std::string why;  // why it cannot be read; empty after a syntax error (reported at once)
        json doc;
    };
    enum class OpKind : uint8_t { Make, Instance, Override, Insert };
    // The scene, flattened: includes spliced in and prefab instances expanded, in build order.
    struct Op {
        OpKind kind;
        int file;
        int base;    // the op of the prefab instance root "./" paths start from; -1 outside prefabs
        int parent;  // Make: the parent's op (-1 for a root); Instance, Override, Insert: the instance root
        const json* node;
        const std::string* path = nullptr;  // Override, Insert: the object below the instance root
        std::string_view name;              // Make: the object's name
        int child = -1;                     // Insert: the op of the object moved in, and its place there
        int at = 0;
    };
    struct PendingRef {
        RefSlot kind;
        uint32_t index;
        uint32_t serial;  // when the field was written; a later override of it wins
        int file;
        int base;
        Component* comp;
        const FieldInfo* field;
        const std::string* path;
        const TypeInfo* type;
    };
    enum class Mode { Make, Instance, Override };
    enum class Stage { Parse, Flatten, Build, Resolve, Done, Failed };

    fs::path scenesDir, prefabsDir;
    std::string dirLabel;
    std::deque<File> files;  // a deque: a file's doc stays put while scanning it adds more files
    std::unordered_map<std::string, int> fileIndex;
    std::deque<int> parseQueue;
    bool prefabBuild = false;

    Stage stage = Stage::Parse;
    std::vector<Op> ops;
    std::vector<GameObject*> objs;  // per op; only Make ops have one
    std::vector<GameObject*> roots;
    size_t built = 0;
    std::vector<PendingRef> refs;
    size_t resolved = 0;
    uint32_t serial = 0;
    std::unordered_map<std::pair<const Component*, const FieldInfo*>, uint32_t, FieldKeyHash> rewritten;
    std::vector<int> stack;  // files being expanded, to find cycles
    std::vector<std::string> errors;
    float progress = 0;
    std::unordered_map<std::string, const TypeInfo*> types;
    std::unordered_map<std::string_view, std::vector<GameObject*>> rootsByName;
    std::unordered_map<const GameObject*, std::unordered_map<std::string_view, GameObject*>> childIndex;

    Impl(const fs::path& contentDir) {
        fs::path dir = contentDir.lexically_normal();
        if (dir.filename().empty()) dir = dir.parent_path();
        dirLabel = dir.filename().string();
        scenesDir = dir / "scenes";
        prefabsDir = dir / "prefabs";
    }

    ~Impl() { DeleteBuilt(); }

    void DeleteBuilt() {
        for (GameObject* r : roots) delete r;
        roots.clear();
        objs.clear();
    }

    // ---- errors ------------------------------------------------------------------------------

    void Error(std::string line) {
        if (errors.size() < kMaxErrors) errors.push_back(std::move(line));
        else if (errors.size() == kMaxErrors) errors.push_back("too many errors; the rest are not shown");
    }
    std::string Where(int file, const GameObject* o) const {
        std::string s = file >= 0 ? files[static_cast<size_t>(file)].label : std::string("?");
        if (o) s += ": " + o->path();
        return s;
    }
    // Before objects exist, a place is named by the ops' names.
    std::string OpPath(int op) const {
        std::string p;
        for (; op >= 0; op = ops[static_cast<size_t>(op)].parent)
            p = p.empty() ? std::string(ops[static_cast<size_t>(op)].name)
                          : std::string(ops[static_cast<size_t>(op)].name) + "/" + p;
        return p;
    }
    void ErrorAt(int file, int parentOp, const std::string& what) {
        std::string s = files[static_cast<size_t>(file)].label;
        if (parentOp >= 0) s += ": " + OpPath(parentOp);
        Error(s + ": " + what);
    }
    void ObjectError(int file, const GameObject* o, const std::string& what) { Error(Where(file, o) + ": " + what); }
    void FieldError(int file, const Component* c, const FieldInfo& f, long index, const std::string& what) {
        std::string label = c->typeInfo().name + "." + f.name;
        if (index >= 0) label += "[" + std::to_string(index) + "]";
        Error(Where(file, c->gameObject()) + ": " + label + ": " + what);
    }

    // ---- files -------------------------------------------------------------------------------

    int AddFile(bool prefab, const std::string& name) {
        std::string key = (prefab ? "p:" : "s:") + name;
        auto it = fileIndex.find(key);
        if (it != fileIndex.end()) return it->second;
        File f;
        f.prefab = prefab;
        const std::string rel = prefab ? name + ".json" : name;
        f.label = dirLabel + (prefab ? "/prefabs/" : "/scenes/") + rel;
        std::string why;
        if (auto p = ContentPath(prefab ? prefabsDir : scenesDir, rel, &why)) {
            f.path = *p;
        } else {
            f.parsed = true;
            f.why = why;
        }
        const int i = static_cast<int>(files.size());
        files.push_back(std::move(f));
        fileIndex.emplace(std::move(key), i);
        return i;
    }

    void Queue(int i) {
        File& f = files[static_cast<size_t>(i)];
        if (f.parsed || f.queued) return;
        f.queued = true;
        parseQueue.push_back(i);
    }

    void Parse(int i) {
        File& f = files[static_cast<size_t>(i)];
        if (f.parsed) return;
        f.parsed = true;
        std::string why;
        auto text = ReadContentFile(f.path, &why);
        if (!text) {
            f.why = why;
            return;
        }
        try {
            f.doc = json::parse(*text);
        } catch (const json::exception& e) {  // a syntax error, or a number past a double (1e400)
            std::string what = e.what();
            if (auto p = what.find("] "); what.rfind("[json.exception", 0) == 0 && p != std::string::npos)
                what = what.substr(p + 2);
            Error(f.label + ": " + what);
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

    void ScanList(const json& list) {
        if (!list.is_array()) return;
        for (const json& e : list) ScanEntry(e);
    }
    void ScanEntry(const json& e) {
        if (!e.is_object()) return;
        if (auto it = e.find("include"); it != e.end() && it->is_string()) Queue(AddFile(false, it->get<std::string>()));
        if (auto it = e.find("prefab"); it != e.end() && it->is_string()) Queue(AddFile(true, it->get<std::string>()));
        if (auto it = e.find("children"); it != e.end()) ScanList(*it);
        if (auto ov = e.find("overrides"); ov != e.end() && ov->is_object())
            for (const json& o : *ov)
                if (auto ins = o.is_object() ? o.find("insert") : o.end(); ins != o.end() && ins->is_array())
                    for (const json& one : *ins)
                        if (one.is_object() && one.contains("object")) ScanEntry(one["object"]);
    }

    std::string Cycle(int i) const {
        std::string s;
        auto at = std::find(stack.begin(), stack.end(), i);
        for (; at != stack.end(); ++at) s += files[static_cast<size_t>(*at)].label + " -> ";
        return s + files[static_cast<size_t>(i)].label;
    }

    // ---- flattening --------------------------------------------------------------------------

    void Flatten() {
        File& root = files[0];
        if (!root.ok) {
            if (!root.why.empty()) Error(root.label + ": " + root.why);
            return;
        }
        stack.push_back(0);
        if (prefabBuild)
            FlattenEntry(root.doc, -1, 0, kSelf, 0, nullptr);
        else
            FlattenSceneDoc(0, -1, 0);
        stack.pop_back();
    }

    void FlattenSceneDoc(int file, int parent, int depth) {
        const json& doc = files[static_cast<size_t>(file)].doc;
        if (!doc.is_object()) {
            ErrorAt(file, -1, "a scene file must be a JSON object with an \"objects\" list");
            return;
        }
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects" && it.key() != "scene" && it.key() != "generated")
                ErrorAt(file, -1, "unknown key \"" + it.key() + "\"");
        for (const char* key : {"scene", "generated"})
            if (auto s = doc.find(key); s != doc.end() && !s->is_string())
                ErrorAt(file, -1, std::string(key) + ": expected a string, got " + Shown(*s));
        auto objects = doc.find("objects");
        if (objects == doc.end()) {
            ErrorAt(file, -1, "no \"objects\" list");
            return;
        }
        FlattenList(*objects, parent, file, -1, depth);
    }

    void FlattenList(const json& list, int parent, int file, int base, int depth) {
        if (!list.is_array()) {
            ErrorAt(file, parent, "expected a list of objects, got " + Shown(list));
            return;
        }
        for (const json& e : list) FlattenEntry(e, parent, file, base, depth, nullptr);
    }

    // Returns the op of the object the entry makes, or -1 (an include, or an error).
    int FlattenEntry(const json& e, int parent, int file, int base, int depth, const std::string* name) {
        if (depth > kMaxDepth) {
            ErrorAt(file, parent, "objects are nested more than " + std::to_string(kMaxDepth) + " deep");
            return -1;
        }
        if (!e.is_object()) {
            ErrorAt(file, parent, "an object must be a JSON object, got " + Shown(e));
            return -1;
        }
        if (auto inc = e.find("include"); inc != e.end()) {
            FlattenInclude(e, *inc, parent, file, depth);
            return -1;
        }
        if (auto pf = e.find("prefab"); pf != e.end()) return FlattenInstance(e, *pf, parent, file, base, depth, name);

        const int self = static_cast<int>(ops.size());
        Op op{OpKind::Make, file, base == kSelf ? self : base, parent, &e};
        if (name) {
            op.name = *name;
        } else if (auto n = e.find("name"); n != e.end() && n->is_string()) {
            op.name = n->get_ref<const std::string&>();
        } else {
            op.name = "GameObject";
        }
        ops.push_back(op);
        if (auto ch = e.find("children"); ch != e.end()) FlattenList(*ch, self, file, op.base, depth + 1);
        return self;
    }

    void FlattenInclude(const json& e, const json& inc, int parent, int file, int depth) {
        if (e.size() != 1) ErrorAt(file, parent, "an include entry has only the \"include\" key");
        if (!inc.is_string()) {
            ErrorAt(file, parent, "include: expected a file name, got " + Shown(inc));
            return;
        }
        const std::string& name = inc.get_ref<const std::string&>();
        if (files[static_cast<size_t>(file)].prefab) {
            ErrorAt(file, parent, "include \"" + name + "\": a prefab cannot include scene files; place a prefab instead");
            return;
        }
        const int i = AddFile(false, name);
        Parse(i);
        const File& f = files[static_cast<size_t>(i)];
        if (!f.ok) {
            if (!f.why.empty()) ErrorAt(file, parent, "include \"" + name + "\": " + f.why + " (" + f.label + ")");
            return;
        }
        if (std::find(stack.begin(), stack.end(), i) != stack.end()) {
            ErrorAt(file, parent, "include cycle: " + Cycle(i));
            return;
        }
        stack.push_back(i);
        FlattenSceneDoc(i, parent, depth + 1);
        stack.pop_back();
    }

    int FlattenInstance(const json& e, const json& pf, int parent, int file, int base, int depth,
                        const std::string* name) {
        if (!pf.is_string()) {
            ErrorAt(file, parent, "prefab: expected a prefab name, got " + Shown(pf));
            return -1;
        }
        const std::string& prefab = pf.get_ref<const std::string&>();
        const int i = AddFile(true, prefab);
        Parse(i);
        const File& f = files[static_cast<size_t>(i)];
        if (!f.ok) {
            if (!f.why.empty()) ErrorAt(file, parent, "prefab \"" + prefab + "\": " + f.why + " (" + f.label + ")");
            return -1;
        }
        if (std::find(stack.begin(), stack.end(), i) != stack.end()) {
            ErrorAt(file, parent, "prefab cycle: " + Cycle(i));
            return -1;
        }
        if (!name)
            if (auto n = e.find("name"); n != e.end() && n->is_string()) name = &n->get_ref<const std::string&>();
        stack.push_back(i);
        const int root = FlattenEntry(f.doc, parent, i, kSelf, depth + 1, name);
        stack.pop_back();
        if (root < 0) return -1;

        // The instance's own keys, its overrides and its extra children are written in the outer
        // file, so their "./" paths start from the outer prefab's root, not this one.
        const int outerBase = base == kSelf ? root : base;
        ops.push_back(Op{OpKind::Instance, file, outerBase, root, &e});
        if (auto ov = e.find("overrides"); ov != e.end()) {
            if (!ov->is_object()) {
                ErrorAt(file, root, "overrides: expected {\"object path\": {...}}, got " + Shown(*ov));
            } else {
                // Inserts first, so the other overrides of this entry can reach into what they add.
                for (auto it = ov->begin(); it != ov->end(); ++it)
                    if (auto ins = it->is_object() ? it->find("insert") : it->end(); ins != it->end())
                        FlattenInserts(*ins, it.key(), root, file, outerBase, depth);
                for (auto it = ov->begin(); it != ov->end(); ++it)
                    ops.push_back(Op{OpKind::Override, file, outerBase, root, &it.value(), &it.key()});
            }
        }
        if (auto ch = e.find("children"); ch != e.end()) FlattenList(*ch, root, file, outerBase, depth + 1);
        return root;
    }

    // An override's "insert": [{"at": N, "object": {...}}]. Each object is made under the instance
    // root like an extra child (its "./" paths are the outer file's) and moved into place when built.
    void FlattenInserts(const json& list, const std::string& path, int root, int file, int outerBase, int depth) {
        const std::string what = "overrides: \"" + path + "\": insert";
        if (!list.is_array()) {
            ErrorAt(file, root, what + ": expected [{\"at\": N, \"object\": {...}}], got " + Shown(list));
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const json& e = list[i];
            const std::string where = what + "[" + std::to_string(i) + "]";
            int at = -1;
            auto atKey = e.is_object() ? e.find("at") : e.end();
            auto object = e.is_object() ? e.find("object") : e.end();
            if (!e.is_object() || e.size() != 2 || atKey == e.end() || object == e.end()) {
                ErrorAt(file, root, where + ": expected {\"at\": N, \"object\": {...}}, got " + Shown(e));
                continue;
            }
            if (!ReadJsonInt(*atKey, at) || at < 0) {
                ErrorAt(file, root, where + ".at: expected a place (0 is first), got " + Shown(*atKey));
                continue;
            }
            if (object->is_object() && object->contains("include")) {
                ErrorAt(file, root, where + ".object: an include cannot be inserted; place a prefab instead");
                continue;
            }
            const int child = FlattenEntry(*object, root, file, outerBase, depth + 1, nullptr);
            if (child < 0) continue;
            Op op{OpKind::Insert, file, outerBase, root, &e, &path};
            op.child = child;
            op.at = at;
            ops.push_back(op);
        }
    }

    // ---- building ----------------------------------------------------------------------------

    const TypeInfo* TypeNamed(const std::string& name) {
        auto it = types.find(name);
        if (it != types.end()) return it->second;
        const TypeInfo* t = Registry::Find(name);
        types.emplace(name, t);
        return t;
    }

    void BuildOp(size_t i) {
        const Op& op = ops[i];
        switch (op.kind) {
            case OpKind::Make: {
                auto* o = new GameObject(std::string(op.name));
                objs[i] = o;
                if (op.parent >= 0)
                    o->SetParent(objs[static_cast<size_t>(op.parent)], false);
                else
                    roots.push_back(o);
                Apply(o, op, Mode::Make);
                break;
            }
            case OpKind::Instance: Apply(objs[static_cast<size_t>(op.parent)], op, Mode::Instance); break;
            case OpKind::Override: {
                GameObject* root = objs[static_cast<size_t>(op.parent)];
                GameObject* target = OverrideTarget(root, *op.path);
                if (!target)
                    ObjectError(op.file, root, "overrides: no object \"" + *op.path + "\" in this prefab instance");
                else if (!op.node->is_object())
                    ObjectError(op.file, target, "overrides: expected an object, got " + Shown(*op.node));
                else
                    Apply(target, op, Mode::Override);
                break;
            }
            case OpKind::Insert: {
                // A missing target is reported by the override op of the same path.
                GameObject* target = OverrideTarget(objs[static_cast<size_t>(op.parent)], *op.path);
                GameObject* child = objs[static_cast<size_t>(op.child)];
                if (!target) break;
                const int places = target->childCount() - (child->parent() == target ? 1 : 0);
                if (op.at > places) {
                    ObjectError(op.file, target, "overrides: insert: at " + std::to_string(op.at) + ", but there are only " +
                                                     std::to_string(places) + " children");
                    break;
                }
                child->SetParent(target, false);
                child->SetSiblingIndex(op.at);
                break;
            }
        }
    }

    static GameObject* OverrideTarget(GameObject* root, std::string_view path) {
        if (path.starts_with("./")) path.remove_prefix(2);
        return path.empty() || path == "." ? root : root->FindChild(path);
    }

    void Apply(GameObject* o, const Op& op, Mode mode) {
        const json& n = *op.node;
        auto wrong = [&](const std::string& key, const char* expected, const json& v) {
            ObjectError(op.file, o, key + ": expected " + expected + ", got " + Shown(v));
        };
        for (auto it = n.begin(); it != n.end(); ++it) {
            const std::string& k = it.key();
            const json& v = it.value();
            switch (KeyOf(k)) {
                case Key::Name:
                    if (!v.is_string()) wrong(k, "a string", v);
                    else if (mode == Mode::Override) o->SetName(v.get<std::string>());
                    break;  // made and instance objects got their name when made
                case Key::Tag:
                    if (v.is_string()) o->SetTag(v.get<std::string>());
                    else wrong(k, "a string", v);
                    break;
                case Key::Active:
                    if (v.is_boolean()) o->SetActive(v.get<bool>());
                    else wrong(k, "true or false", v);
                    break;
                case Key::Layer: {
                    int layer = 0;
                    if (ReadJsonInt(v, layer)) o->SetLayer(layer);
                    else wrong(k, "an integer", v);
                    break;
                }
                case Key::Position:
                case Key::Rotation:
                case Key::Scale: {
                    glm::vec3 x;
                    if (!ReadJsonFloats(v, glm::value_ptr(x), 3)) {
                        wrong(k, "[x, y, z]", v);
                        break;
                    }
                    const Key key = KeyOf(k);
                    if (key == Key::Position) o->transform().SetLocalPosition(x);
                    else if (key == Key::Rotation) o->transform().SetLocalRotation(FromEulerDegrees(x));
                    else o->transform().SetLocalScale(x);
                    break;
                }
                case Key::Components:
                    if (mode == Mode::Override) PatchComponents(o, v, op);
                    else AddComponents(o, v, op);
                    break;
                case Key::Children:
                case Key::Path:  // written by dumps for the reader; the loader goes by the tree
                    if (mode == Mode::Override) ObjectError(op.file, o, "overrides: unknown key \"" + k + "\"");
                    break;
                case Key::Prefab:
                case Key::Overrides:
                    if (mode != Mode::Instance) ObjectError(op.file, o, "unknown key \"" + k + "\"");
                    break;
                case Key::Insert:  // an override's; the flatten stage turned it into insert ops
                    if (mode != Mode::Override) ObjectError(op.file, o, "unknown key \"" + k + "\"");
                    break;
                case Key::Generated:  // which script writes the file, for the reader: at a prefab file's top only
                    if (mode != Mode::Override && op.node == &files[static_cast<size_t>(op.file)].doc) {
                        if (!v.is_string()) wrong(k, "a string", v);
                        break;
                    }
                    [[fallthrough]];
                case Key::Include:
                case Key::Other:
                    ObjectError(op.file, o, std::string(mode == Mode::Override ? "overrides: " : "") + "unknown key \"" + k + "\"");
                    break;
            }
        }
    }

    void AddComponents(GameObject* o, const json& list, const Op& op) {
        if (!list.is_array()) {
            ObjectError(op.file, o, "components: expected a list, got " + Shown(list));
            return;
        }
        for (const json& c : list) {
            auto t = c.is_object() ? c.find("type") : c.end();
            if (!c.is_object() || t == c.end() || !t->is_string()) {
                ObjectError(op.file, o, "components: each needs a \"type\", got " + Shown(c));
                continue;
            }
            const std::string& typeName = t->get_ref<const std::string&>();
            const TypeInfo* type = TypeNamed(typeName);
            if (!type) {
                ObjectError(op.file, o, "unknown component type \"" + typeName + "\"");
                continue;
            }
            if (!type->create) {
                ObjectError(op.file, o, "component type \"" + typeName + "\" cannot be created");
                continue;
            }
            Component* comp = o->AddComponent(*type);
            SetFields(comp, c, op, false);
        }
    }

    void PatchComponents(GameObject* o, const json& map, const Op& op) {
        if (!map.is_object()) {
            ObjectError(op.file, o, "overrides: components: expected {\"Type\": {fields}}, got " + Shown(map));
            return;
        }
        for (auto it = map.begin(); it != map.end(); ++it) {
            const TypeInfo* type = TypeNamed(it.key());
            if (!type) {
                ObjectError(op.file, o, "unknown component type \"" + it.key() + "\"");
                continue;
            }
            // The exact type first, so a Text override never lands on some other Graphic.
            Component* comp = nullptr;
            for (const auto& c : o->components())
                if (&c->typeInfo() == type) {
                    comp = c.get();
                    break;
                }
            if (!comp) comp = o->GetComponent(*type);
            if (!comp) {
                ObjectError(op.file, o, "overrides: no " + it.key() + " component here");
                continue;
            }
            if (!it.value().is_object()) {
                ObjectError(op.file, o, "overrides: " + it.key() + ": expected {fields}, got " + Shown(it.value()));
                continue;
            }
            SetFields(comp, it.value(), op, true);
        }
    }

    void SetFields(Component* comp, const json& fields, const Op& op, bool overriding) {
        const TypeInfo& type = comp->typeInfo();
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const std::string& k = it.key();
            if (k == "type"sv) {
                if (overriding) ObjectError(op.file, comp->gameObject(), type.name + ": an override cannot change \"type\"");
                continue;
            }
            if (k == "enabled"sv) {
                if (it->is_boolean()) comp->SetEnabled(it->get<bool>());  // detached: only the flag
                else ObjectError(op.file, comp->gameObject(), type.name + ".enabled: expected true or false, got " + Shown(*it));
                continue;
            }
            // "field:NAME" reaches a field whose name is one of the two keys above (Image.type).
            const std::string_view name = std::string_view(k).starts_with(kFieldPrefix)
                                              ? std::string_view(k).substr(kFieldPrefix.size())
                                              : std::string_view(k);
            const FieldInfo* f = type.FindField(name);
            if (!f) {
                ObjectError(op.file, comp->gameObject(), type.name + ": unknown field \"" + std::string(name) + "\"");
                continue;
            }
            ReadField(comp, *f, *it, op, overriding);
        }
    }

    void ReadField(Component* comp, const FieldInfo& f, const json& v, const Op& op, bool overriding) {
        const uint32_t s = ++serial;
        if (overriding && f.codec->reference) rewritten[{comp, &f}] = s;
        if (!f.array) {
            ReadElement(comp, f, 0, v, op, s);
            return;
        }
        if (!v.is_array()) {
            FieldError(op.file, comp, f, -1, "expected a list, got " + Shown(v));
            return;
        }
        f.resize(comp, v.size());
        for (size_t i = 0; i < v.size(); ++i) ReadElement(comp, f, i, v[i], op, s);
    }

    // Hands a field's references to the resolve stage and its errors to the collected list.
    struct ElementContext final : FieldFileContext {
        Impl& impl;
        Component* comp;
        const FieldInfo& f;
        size_t index;
        const Op& op;
        uint32_t serial;
        ElementContext(Impl& im, Component* c, const FieldInfo& fi, size_t i, const Op& o, uint32_t s)
            : impl(im), comp(c), f(fi), index(i), op(o), serial(s) {}
        void Pend(RefSlot slot, const std::string& path, const TypeInfo* type) override {
            impl.refs.push_back(PendingRef{slot, static_cast<uint32_t>(index), serial, op.file, op.base, comp, &f, &path, type});
        }
        const TypeInfo* TypeNamed(const std::string& name) override { return impl.TypeNamed(name); }
        void Fail(const std::string& what) override {
            impl.FieldError(op.file, comp, f, f.array ? static_cast<long>(index) : -1, what);
        }
    };

    void ReadElement(Component* comp, const FieldInfo& f, size_t i, const json& v, const Op& op, uint32_t s) {
        ElementContext cx(*this, comp, f, i, op, s);
        if (!f.codec->fromJson(v, f.at(comp, i), f, cx)) cx.Fail(std::string("expected ") + f.codec->fileForm + ", got " + Shown(v));
    }

    // ---- references --------------------------------------------------------------------------

    GameObject* ChildNamed(const GameObject* parent, std::string_view name) {
        const auto& kids = parent->children();
        if (kids.size() <= 16) {
            for (GameObject* c : kids)
                if (c->name() == name) return c;
            return nullptr;
        }
        auto [it, fresh] = childIndex.try_emplace(parent);
        if (fresh)
            for (GameObject* c : kids) it->second.try_emplace(c->name(), c);  // the first of a name wins
        auto c = it->second.find(name);
        return c == it->second.end() ? nullptr : c->second;
    }

    GameObject* Below(GameObject* o, std::string_view path) {
        while (o && !path.empty()) {
            const size_t slash = path.find('/');
            o = ChildNamed(o, path.substr(0, slash));
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        return o;
    }

    GameObject* Resolve(const PendingRef& r, bool& badPrefixReported) {
        std::string_view p = *r.path;
        if (p == "."sv || p.starts_with("./"sv)) {
            if (r.base < 0) {
                badPrefixReported = true;
                return nullptr;
            }
            GameObject* b = objs[static_cast<size_t>(r.base)];
            return p == "."sv ? b : Below(b, p.substr(2));
        }
        if (rootsByName.empty())
            for (GameObject* root : roots) rootsByName[root->name()].push_back(root);
        const size_t slash = p.find('/');
        auto named = rootsByName.find(p.substr(0, slash));
        if (named == rootsByName.end()) return nullptr;
        const std::string_view rest = slash == std::string_view::npos ? std::string_view() : p.substr(slash + 1);
        for (GameObject* root : named->second)
            if (GameObject* o = Below(root, rest)) return o;
        return nullptr;
    }

    void ResolveRef(const PendingRef& r) {
        if (!rewritten.empty()) {
            auto it = rewritten.find({r.comp, r.field});
            if (it != rewritten.end() && r.serial < it->second) return;  // an override replaced it
        }
        const long shown = r.field->array ? static_cast<long>(r.index) : -1;
        bool outsidePrefab = false;
        GameObject* o = Resolve(r, outsidePrefab);
        if (!o) {
            FieldError(r.file, r.comp, *r.field, shown,
                       outsidePrefab ? "\"" + *r.path + "\": paths starting with \"./\" work only inside a prefab"
                                     : "\"" + *r.path + "\" resolves to nothing");
            return;
        }
        void* p = r.field->at(r.comp, r.index);
        switch (r.kind) {
            case RefSlot::Object: static_cast<RefBase*>(p)->reset(o); break;
            case RefSlot::Component: {
                Component* c = r.type ? o->GetComponent(*r.type) : nullptr;
                if (!c) FieldError(r.file, r.comp, *r.field, shown, "\"" + *r.path + "\" has no " + (r.type ? r.type->name : "?") + " component");
                else static_cast<RefBase*>(p)->reset(c);
                break;
            }
            case RefSlot::BindingTarget: {
                auto* b = static_cast<ControlBinding*>(p);
                b->target = o;
                if (!o->GetComponent(*r.type))
                    FieldError(r.file, r.comp, *r.field, shown, "target \"" + *r.path + "\" has no " + r.type->name + " component");
                break;
            }
            case RefSlot::BindingArg: static_cast<ControlBinding*>(p)->arg = Value(o); break;
        }
    }

    // ---- steps -------------------------------------------------------------------------------

    float Step() {
        switch (stage) {
            case Stage::Parse:
                if (!parseQueue.empty()) {
                    const int i = parseQueue.front();
                    parseQueue.pop_front();
                    Parse(i);
                }
                if (parseQueue.empty()) stage = Stage::Flatten;
                progress = std::max(progress, kParsedAt * static_cast<float>(files.size() - parseQueue.size()) /
                                                  static_cast<float>(files.size()));
                break;
            case Stage::Flatten:
                Flatten();
                objs.assign(ops.size(), nullptr);
                stage = Stage::Build;
                progress = kFlattenedAt;
                break;
            case Stage::Build: {
                const size_t end = std::min(ops.size(), built + kBuildBatch);
                for (; built < end; ++built) BuildOp(built);
                if (built == ops.size()) stage = Stage::Resolve;
                progress = kFlattenedAt + (kBuiltAt - kFlattenedAt) * (ops.empty() ? 1.f : static_cast<float>(built) / ops.size());
                break;
            }
            case Stage::Resolve: {
                const size_t end = std::min(refs.size(), resolved + kResolveBatch);
                for (; resolved < end; ++resolved) ResolveRef(refs[resolved]);
                progress = kBuiltAt + (1 - kBuiltAt) * (refs.empty() ? 1.f : static_cast<float>(resolved) / refs.size());
                if (resolved == refs.size()) Finish();
                break;
            }
            case Stage::Done:
            case Stage::Failed: break;
        }
        if (stage != Stage::Done && stage != Stage::Failed && errors.size() > kMaxErrors) Fail();
        if (stage == Stage::Failed) return std::min(progress, kBuiltAt);
        return stage == Stage::Done ? 1.f : std::min(progress, 0.999f);
    }

    void Finish() {
        if (!errors.empty()) return Fail();
        stage = Stage::Done;
        progress = 1;
        ReleaseWork();
    }

    void Fail() {
        stage = Stage::Failed;
        DeleteBuilt();
        ReleaseWork();
    }

    void ReleaseWork() {
        refs = {};
        ops = {};
        objs = {};
        rewritten.clear();
        rootsByName.clear();
        childIndex.clear();
        for (File& f : files) f.doc = json();  // the ops and refs pointing into these are gone
    }
};

SceneFileBuild::SceneFileBuild(fs::path contentDir, std::string sceneFile) : impl_(std::make_unique<Impl>(contentDir)) {
    impl_->Queue(impl_->AddFile(false, sceneFile));
}

std::unique_ptr<SceneFileBuild> SceneFileBuild::Prefab(fs::path contentDir, std::string prefab) {
    std::unique_ptr<SceneFileBuild> b(new SceneFileBuild());
    b->impl_ = std::make_unique<Impl>(contentDir);
    b->impl_->prefabBuild = true;
    b->impl_->Queue(b->impl_->AddFile(true, prefab));
    return b;
}

SceneFileBuild::~SceneFileBuild() = default;

float SceneFileBuild::Step() { return impl_->Step(); }

bool SceneFileBuild::failed() const { return impl_->stage == Impl::Stage::Failed; }

std::string SceneFileBuild::error() const {
    std::string s;
    for (const auto& e : impl_->errors) s += (s.empty() ? "" : "\n") + e;
    return s;
}

const std::vector<std::string>& SceneFileBuild::errors() const { return impl_->errors; }

std::vector<GameObject*> SceneFileBuild::TakeRoots() {
    std::vector<GameObject*> out;
    if (impl_->stage == Impl::Stage::Done) out.swap(impl_->roots);
    return out;
}

namespace {

std::vector<GameObject*> RunBuild(SceneFileBuild& b, std::vector<std::string>* errors) {
    while (!b.failed() && b.Step() < 1.0f) {
    }
    if (b.failed()) {
        if (errors) *errors = b.errors();
        return {};
    }
    return b.TakeRoots();
}

}  // namespace

std::vector<GameObject*> LoadSceneFile(const fs::path& contentDir, const std::string& sceneFile,
                                       std::vector<std::string>* errors) {
    SceneFileBuild b(contentDir, sceneFile);
    return RunBuild(b, errors);
}

GameObject* LoadPrefab(const fs::path& contentDir, const std::string& prefab, std::vector<std::string>* errors) {
    auto b = SceneFileBuild::Prefab(contentDir, prefab);
    auto roots = RunBuild(*b, errors);
    return roots.empty() ? nullptr : roots.front();
}

}  // namespace rr

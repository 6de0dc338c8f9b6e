/*
 * Walks the parsed JSON of a scene or prefab recursively and writes a flat list of ops. Entry
 * handles one object: an include goes through Include to SceneDoc, a prefab placement goes to
 * Instance, which calls Entry again on the prefab's own document, and a plain object becomes a
 * Make op whose children go through List. A parent is pushed before its children, so parent
 * indices point backwards in the list. The ops hold pointers into the parsed documents, which must
 * outlive them. After an error the walk carries on with the next entry where it can, so one pass
 * can report several mistakes.
 */
#include "engine/scene/SceneFlatten.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"

namespace rr {

using json = nlohmann::json;

namespace {

// Kept apart from -1, which means no prefab at all. The index of the root is not known until its
// op is made, so Entry and Instance swap this marker for the real index and no finished op carries
// -2.
constexpr int kSelf = -2;  // base marker: the object this entry makes is its own prefab root

}  // namespace

std::vector<SceneOp> SceneFlattener::Flatten(bool prefabBuild) {
    const SceneFile& root = files_[0];
    if (!root.ok) {
        // An empty why means the syntax error was already reported during parsing; a second line
        // here would repeat it.
        if (!root.why.empty()) errors_.Add(root.label + ": " + root.why);
        return {};
    }
    stack_.push_back(0);
    if (prefabBuild)
        Entry(root.doc, -1, 0, kSelf, 0, nullptr);
    else
        SceneDoc(0, -1, 0);
    stack_.pop_back();
    // The list is moved out even when errors were found, so the later stages can still add theirs.
    // It leaves ops_ empty and count_ as it was, so a flattener serves one call.
    return std::move(ops_);
}

void SceneFlattener::SceneDoc(int file, int parent, int depth) {
    const json& doc = files_[file].doc;
    if (!doc.is_object()) {
        ErrorAt(file, -1, "a scene file must be a JSON object with an \"objects\" list");
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects" && it.key() != "scene" && it.key() != "generated")
            ErrorAt(file, -1, "unknown key \"" + it.key() + "\"");
    for (const char* key : {"scene", "generated"})
        if (auto s = doc.find(key); s != doc.end() && !s->is_string())
            ErrorAt(file, -1, std::string(key) + ": expected a string, got " + ShownJson(*s));
    auto objects = doc.find("objects");
    if (objects == doc.end()) {
        ErrorAt(file, -1, "no \"objects\" list");
        return;
    }
    // Base is -1 because a scene file has no prefab root, even when it is spliced in below some
    // object.
    List(*objects, parent, file, -1, depth);
}

void SceneFlattener::List(const json& list, int parent, int file, int base, int depth) {
    if (!list.is_array()) {
        ErrorAt(file, parent, "expected a list of objects, got " + ShownJson(list));
        return;
    }
    for (const json& e : list) {
        if (tooMany_) return;
        Entry(e, parent, file, base, depth, nullptr);
    }
}

// Returns the op of the object the entry makes, or -1 (an include, or an error).
int SceneFlattener::Entry(const json& e, int parent, int file, int base, int depth, const std::string* name) {
    // Depth 128 is still accepted and 129 is refused. Includes and prefab placements add a level
    // of their own, so a chain of them runs into this limit even without any children lists.
    if (depth > kMaxDepth) {
        ErrorAt(file, parent, "objects are nested more than " + std::to_string(kMaxDepth) + " deep");
        return -1;
    }
    if (!e.is_object()) {
        ErrorAt(file, parent, "an object must be a JSON object, got " + ShownJson(e));
        return -1;
    }
    if (auto inc = e.find("include"); inc != e.end()) {
        Include(e, *inc, parent, file, depth);
        return -1;
    }
    // Not counted here: the prefab's root entry comes back through Entry and is counted there, so
    // an instance is not counted twice.
    if (auto pf = e.find("prefab"); pf != e.end()) return Instance(e, *pf, parent, file, base, depth, name);

    if (!Count()) return -1;
    // Taken after Count, so a refused entry leaves no op behind, and before the push, so it is the
    // index the new op will get.
    const int self = static_cast<int>(ops_.size());
    SceneOp op{SceneOpKind::Make, file, base == kSelf ? self : base, parent, &e};
    if (name) {
        op.name = *name;
    } else if (auto n = e.find("name"); n != e.end() && n->is_string()) {
        op.name = n->get_ref<const std::string&>();
    } else {
        op.name = "GameObject";
    }
    ops_.push_back(op);
    // Children inherit op.base, not base: the marker has been replaced by then, so everything
    // below a prefab root shares that root's index.
    if (auto ch = e.find("children"); ch != e.end()) List(*ch, self, file, op.base, depth + 1);
    return self;
}

void SceneFlattener::Include(const json& e, const json& inc, int parent, int file, int depth) {
    if (e.size() != 1) ErrorAt(file, parent, "an include entry has only the \"include\" key");
    if (!inc.is_string()) {
        ErrorAt(file, parent, "include: expected a file name, got " + ShownJson(inc));
        return;
    }
    const std::string& name = inc.get_ref<const std::string&>();
    if (files_[file].prefab) {
        ErrorAt(file, parent, "include \"" + name + "\": a prefab cannot include scene files; place a prefab instead");
        return;
    }
    const int i = files_.Add(false, name);
    // Does nothing when an earlier step already parsed the file. The reference taken next stays
    // valid while deeper includes add files, because files_ keeps them in a deque.
    files_.Parse(i);
    const SceneFile& f = files_[i];
    if (!f.ok) {
        if (!f.why.empty()) ErrorAt(file, parent, "include \"" + name + "\": " + f.why + " (" + f.label + ")");
        return;
    }
    // Looks just at the files open right now, so including one file twice side by side is fine; a
    // file that reaches itself again would recurse until the depth limit.
    if (std::find(stack_.begin(), stack_.end(), i) != stack_.end()) {
        ErrorAt(file, parent, "include cycle: " + Cycle(i));
        return;
    }
    stack_.push_back(i);
    // The include itself takes one count, so files that include one another many times but make no
    // objects still run into kMaxObjects.
    if (Count()) SceneDoc(i, parent, depth + 1);
    stack_.pop_back();
}

int SceneFlattener::Instance(const json& e, const json& pf, int parent, int file, int base, int depth,
                             const std::string* name) {
    if (!pf.is_string()) {
        ErrorAt(file, parent, "prefab: expected a prefab name, got " + ShownJson(pf));
        return -1;
    }
    const std::string& prefab = pf.get_ref<const std::string&>();
    const int i = files_.Add(true, prefab);
    files_.Parse(i);
    const SceneFile& f = files_[i];
    if (!f.ok) {
        if (!f.why.empty()) ErrorAt(file, parent, "prefab \"" + prefab + "\": " + f.why + " (" + f.label + ")");
        return -1;
    }
    if (std::find(stack_.begin(), stack_.end(), i) != stack_.end()) {
        ErrorAt(file, parent, "prefab cycle: " + Cycle(i));
        return -1;
    }
    // A name handed in from outside wins. If a scene places prefab A as "Taxi" and A's root is
    // itself an instance of B, "Taxi" is passed down to the object B makes.
    if (!name)
        if (auto n = e.find("name"); n != e.end() && n->is_string()) name = &n->get_ref<const std::string&>();
    stack_.push_back(i);
    const int root = Entry(f.doc, parent, i, kSelf, depth + 1, name);
    stack_.pop_back();
    // Without a root there is nothing to attach to, so this entry's overrides and children are
    // skipped as well.
    if (root < 0) return -1;

    // The instance's own keys, its overrides and its extra children are written in the outer
    // file, so their "./" paths start from the outer prefab's root, not this one.
    const int outerBase = base == kSelf ? root : base;
    ops_.push_back(SceneOp{SceneOpKind::Instance, file, outerBase, root, &e});
    if (auto ov = e.find("overrides"); ov != e.end()) {
        if (!ov->is_object()) {
            ErrorAt(file, root, "overrides: expected {\"object path\": {...}}, got " + ShownJson(*ov));
        } else {
            // Inserts first, so the other overrides of this entry can reach into what they add.
            for (auto it = ov->begin(); it != ov->end(); ++it)
                if (auto ins = it->is_object() ? it->find("insert") : it->end(); ins != it->end())
                    Inserts(*ins, it.key(), root, file, outerBase, depth);
            // Keys that held an "insert" get an Override op too, with their whole value, after the
            // inserted objects have been made.
            for (auto it = ov->begin(); it != ov->end(); ++it)
                ops_.push_back(SceneOp{SceneOpKind::Override, file, outerBase, root, &it.value(), &it.key()});
        }
    }
    if (auto ch = e.find("children"); ch != e.end()) List(*ch, root, file, outerBase, depth + 1);
    return root;
}

// An override's "insert": [{"at": N, "object": {...}}]. Each object is made under the instance
// root like an extra child (its "./" paths are the outer file's) and moved into place when built.
void SceneFlattener::Inserts(const json& list, const std::string& path, int root, int file, int outerBase, int depth) {
    const std::string what = "overrides: \"" + path + "\": insert";
    if (!list.is_array()) {
        ErrorAt(file, root, what + ": expected [{\"at\": N, \"object\": {...}}], got " + ShownJson(list));
        return;
    }
    for (size_t i = 0; i < list.size() && !tooMany_; ++i) {
        const json& e = list[i];
        const std::string where = what + "[" + std::to_string(i) + "]";
        int at = -1;
        auto atKey = e.is_object() ? e.find("at") : e.end();
        auto object = e.is_object() ? e.find("object") : e.end();
        // The first test guards the rest: the two iterators mean something just for an object.
        // Requiring exactly two keys also turns a misspelt or extra key into an error.
        if (!e.is_object() || e.size() != 2 || atKey == e.end() || object == e.end()) {
            ErrorAt(file, root, where + ": expected {\"at\": N, \"object\": {...}}, got " + ShownJson(e));
            continue;
        }
        if (!ReadJsonInt(*atKey, at) || at < 0) {
            ErrorAt(file, root, where + ".at: expected a place (0 is first), got " + ShownJson(*atKey));
            continue;
        }
        // An include makes Entry return -1 and may splice in several objects or none, so there
        // would be no single op to record as the child to move.
        if (object->is_object() && object->contains("include")) {
            ErrorAt(file, root, where + ".object: an include cannot be inserted; place a prefab instead");
            continue;
        }
        // The object's Make ops come before the Insert op that refers to them, so the child exists
        // by the time it has to be moved.
        const int child = Entry(*object, root, file, outerBase, depth + 1, nullptr);
        if (child < 0) continue;
        SceneOp op{SceneOpKind::Insert, file, outerBase, root, &e, &path};
        op.child = child;
        op.at = at;
        ops_.push_back(op);
    }
}

// Counts one object or include. Number 200000 passes; the next one sets tooMany_ and reports once,
// and later calls return false silently while List and Inserts stop their loops. It needs a file
// on stack_ to name.
bool SceneFlattener::Count() {
    if (tooMany_) return false;
    if (++count_ <= kMaxObjects) return true;
    tooMany_ = true;
    errors_.Add(files_[stack_.back()].label + ": the scene makes more than " + std::to_string(kMaxObjects) +
                " objects (includes counted); include chain: " + Chain());
    return false;
}

std::string SceneFlattener::Chain() const {
    std::string s;
    for (int i : stack_) s += (s.empty() ? "" : " -> ") + files_[i].label;
    return s;
}

// Expects i to be on stack_. With a, b and c open and c including b, the result is "b -> c -> b";
// a is left out because it is not part of the loop.
std::string SceneFlattener::Cycle(int i) const {
    std::string s;
    auto at = std::find(stack_.begin(), stack_.end(), i);
    for (; at != stack_.end(); ++at) s += files_[*at].label + " -> ";
    return s + files_[i].label;
}

// Before objects exist, a place is named by the ops' names.
std::string SceneFlattener::OpPath(int op) const {
    // Climbs from the op to its root, putting each parent's name in front, for example "Wheel",
    // then "Car/Wheel". It ends because a parent's index is lower than its child's, down to -1.
    std::string p;
    for (; op >= 0; op = ops_[static_cast<size_t>(op)].parent)
        p = p.empty() ? std::string(ops_[static_cast<size_t>(op)].name) : std::string(ops_[static_cast<size_t>(op)].name) + "/" + p;
    return p;
}

void SceneFlattener::ErrorAt(int file, int parentOp, const std::string& what) {
    std::string s = files_[file].label;
    if (parentOp >= 0) s += ": " + OpPath(parentOp);
    errors_.Add(s + ": " + what);
}

}  // namespace rr

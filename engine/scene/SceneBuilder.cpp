/*
 * Turns a flat list of scene operations into trees of detached objects. Build runs one operation,
 * which makes an object, changes one made earlier or moves one under a new parent. Apply walks an
 * entry's JSON keys and hands components on through SetFields and ReadField to a codec for each
 * value. Operations refer to each other by index into objs_, so they must be built in order.
 * Faulty values are added to errors_ and the build goes on. Object references are queued in refs_
 * with a serial, and overridden_ holds the serial of the latest override for a later stage to
 * compare.
 */
#include "engine/scene/SceneBuilder.h"

#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <string_view>

#include "engine/core/Euler.h"
#include "engine/core/GameObject.h"

namespace rr {

using json = nlohmann::json;
using namespace std::string_view_literals;

namespace {

constexpr std::string_view kFieldPrefix = "field:";

// 1e39 is a number, but not one a float can hold: the message says so.
std::string Got(const json& v, bool floats) {
    if (!floats) return ShownJson(v);
    // Narrowing to float turns 1e39 into infinity while 1e38 stays finite. A value that is not a
    // number is not flagged.
    auto beyond = [](const json& n) { return n.is_number() && !std::isfinite(static_cast<float>(n.get<double>())); };
    // Lists are checked one level down, so [0, 1e39, 0] gets the note just as a bare 1e39 does.
    bool big = beyond(v);
    if (v.is_array())
        for (const json& e : v) big = big || beyond(e);
    return ShownJson(v) + (big ? " (beyond a float's range)" : "");
}

enum class Key {
    Name, Tag, Active, Layer, Position, Rotation, Scale, Components, Children, Path, Prefab, Overrides, Include, Insert,
    Generated, Other
};

// Anything not matched becomes Other, which Apply reports as an unknown key, so a new key needs a
// line here and a case there.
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

}  // namespace

// objs_ has a slot for every operation from the start, so an operation's index is also its
// object's index. Slots of operations that make nothing stay null.
SceneBuilder::SceneBuilder(const SceneFiles& files, const std::vector<SceneOp>& ops, SceneLoadErrors& errors)
    : files_(files), ops_(ops), errors_(errors), objs_(ops.size(), nullptr) {}

// Goes through the roots alone, as every other object was given a parent when it was made. After
// TakeRoots the list is empty, so the destructor leaves taken objects be. The slots of objs_ go
// too, so Build must not be called afterwards.
void SceneBuilder::DeleteBuilt() {
    for (GameObject* r : roots_) delete r;
    roots_.clear();
    objs_.clear();
}

void SceneBuilder::ObjectError(int file, const GameObject* o, const std::string& what) {
    std::string s = files_[file].label;
    if (o) s += ": " + o->path();
    errors_.Add(s + ": " + what);
}

// An index of -1 names the field as a whole; 0 and up name one element of a list field.
void SceneBuilder::FieldError(int file, const Component* c, const FieldInfo& f, long index, const std::string& what) {
    ObjectError(file, c->gameObject(), SceneLoadErrors::FieldLabel(c, f, index) + ": " + what);
}

// Failed lookups are remembered too, as a null pointer, so an unknown type used by many objects is
// searched for in the Registry once.
const TypeInfo* SceneBuilder::TypeNamed(const std::string& name) {
    auto it = types_.find(name);
    if (it != types_.end()) return it->second;
    const TypeInfo* t = Registry::Find(name);
    types_.emplace(name, t);
    return t;
}

// An exception caught here ends this operation but not the load: its remaining keys are skipped,
// and an object it already made stays in the tree. SetFields has a catch of its own around each
// field, so a field that throws costs just that field.
void SceneBuilder::Build(size_t i) {
    const SceneOp& op = ops_[i];
    try {
        BuildOp(op, i);
    } catch (const json::exception& e) {
        // A value the checks above let through and the library still refused: an error of this
        // load, never an abort of the game.
        errors_.Add(files_[op.file].label + ": " + (op.kind == SceneOpKind::Override ? *op.path + ": " : "") + e.what());
    }
}

void SceneBuilder::BuildOp(const SceneOp& op, size_t i) {
    switch (op.kind) {
        case SceneOpKind::Make: {
            auto* o = new GameObject(std::string(op.name));
            // The object is stored and attached before Apply runs, so an error in its keys is
            // reported with its place in the tree. A negative parent marks a root.
            objs_[i] = o;
            if (op.parent >= 0)
                o->SetParent(objs_[static_cast<size_t>(op.parent)], false);
            else
                roots_.push_back(o);
            Apply(o, op, Mode::Make);
            break;
        }
        // Here parent is the instance's own root, made by an earlier operation, so these keys land
        // on top of what the prefab set. Components listed here are added, not patched.
        case SceneOpKind::Instance: Apply(objs_[static_cast<size_t>(op.parent)], op, Mode::Instance); break;
        case SceneOpKind::Override: {
            GameObject* root = objs_[static_cast<size_t>(op.parent)];
            // The path is looked up when the operation runs, so it sees names and positions as
            // earlier operations left them.
            GameObject* target = OverrideTarget(root, *op.path);
            if (!target)
                ObjectError(op.file, root, "overrides: no object \"" + *op.path + "\" in this prefab instance");
            else if (!op.node->is_object())
                ObjectError(op.file, target, "overrides: expected an object, got " + ShownJson(*op.node));
            else
                Apply(target, op, Mode::Override);
            break;
        }
        case SceneOpKind::Insert: {
            // A missing target is reported by the override op of the same path.
            GameObject* target = OverrideTarget(objs_[static_cast<size_t>(op.parent)], *op.path);
            GameObject* child = objs_[static_cast<size_t>(op.child)];
            if (!target) break;
            // A child already under the target does not count as a place, since moving it frees
            // its own. With three children, one of them this child, places is 2: at may be 0, 1 or
            // 2, and 3 is an error that leaves the child where it was.
            const int places = target->childCount() - (child->parent() == target ? 1 : 0);
            if (op.at > places) {
                ObjectError(op.file, target, "overrides: insert: at " + std::to_string(op.at) + ", but there are only " +
                                                 std::to_string(places) + " children");
                break;
            }
            // The parent must change first, because the sibling index is a position among the new
            // parent's children.
            child->SetParent(target, false);
            child->SetSiblingIndex(op.at);
            break;
        }
    }
}

// Empty, "." and "./" all mean the instance root itself. "./Panel/Title" is searched for as
// "Panel/Title".
GameObject* SceneBuilder::OverrideTarget(GameObject* root, std::string_view path) {
    if (path.starts_with("./")) path.remove_prefix(2);
    return path.empty() || path == "." ? root : root->FindChild(path);
}

// A wrong value is reported and the loop moves on, so one entry can yield several errors. Keys
// come in the library's sorted order and not as written in the file, so no case may count on
// another key having been applied already.
void SceneBuilder::Apply(GameObject* o, const SceneOp& op, Mode mode) {
    const json& n = *op.node;
    auto wrong = [&](const std::string& key, const char* expected, const json& v, bool floats = false) {
        ObjectError(op.file, o, key + ": expected " + expected + ", got " + Got(v, floats));
    };
    for (auto it = n.begin(); it != n.end(); ++it) {
        const std::string& k = it.key();
        const json& v = it.value();
        switch (KeyOf(k)) {
            // The type is checked in every mode, though the value is used by an override alone.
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
                // x holds nothing usable until the read succeeds, so a failure has to leave the
                // case before the transform is touched.
                if (!ReadJsonFloats(v, glm::value_ptr(x), 3)) {
                    wrong(k, "[x, y, z]", v, true);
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
            // Children became operations of their own in the flatten stage, so a made or instance
            // object passes over them here. An override cannot list children; it adds them with
            // "insert".
            case Key::Children:
            case Key::Path:  // written by dumps for the reader; the loader goes by the tree
                if (mode == Mode::Override) ObjectError(op.file, o, "overrides: unknown key \"" + k + "\"");
                break;
            // These two belong on the entry that places a prefab, where the flatten stage has
            // already acted on them.
            case Key::Prefab:
            case Key::Overrides:
                if (mode != Mode::Instance) ObjectError(op.file, o, "unknown key \"" + k + "\"");
                break;
            case Key::Insert:  // an override's; the flatten stage turned it into insert ops
                if (mode != Mode::Override) ObjectError(op.file, o, "unknown key \"" + k + "\"");
                break;
            case Key::Generated:  // which script writes the file, for the reader: at a prefab file's top only
                // Compares addresses, not contents: the node must be the very top value of its
                // file. The parsed documents therefore have to stay in place while operations are
                // built.
                if (mode != Mode::Override && op.node == &files_[op.file].doc) {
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

// Components are added in list order. An entry that cannot be used is reported and skipped without
// stopping those after it.
void SceneBuilder::AddComponents(GameObject* o, const json& list, const SceneOp& op) {
    if (!list.is_array()) {
        ObjectError(op.file, o, "components: expected a list, got " + ShownJson(list));
        return;
    }
    for (const json& c : list) {
        auto t = c.is_object() ? c.find("type") : c.end();
        if (!c.is_object() || t == c.end() || !t->is_string()) {
            ObjectError(op.file, o, "components: each needs a \"type\", got " + ShownJson(c));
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
        // The component must exist on its object first, as the fields are written straight into it
        // and their errors are labelled through its gameObject().
        Component* comp = o->AddComponent(*type);
        SetFields(comp, c, op, false);
    }
}

// Changes components the object already has and never adds one. The keys are type names, so when
// two components share a type the first in the object's list is patched.
void SceneBuilder::PatchComponents(GameObject* o, const json& map, const SceneOp& op) {
    if (!map.is_object()) {
        ObjectError(op.file, o, "overrides: components: expected {\"Type\": {fields}}, got " + ShownJson(map));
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
            ObjectError(op.file, o, "overrides: " + it.key() + ": expected {fields}, got " + ShownJson(it.value()));
            continue;
        }
        SetFields(comp, it.value(), op, true);
    }
}

// "type" and "enabled" are settled before any field lookup. When a component is being added,
// "type" was already used by AddComponents and is passed over.
void SceneBuilder::SetFields(Component* comp, const json& fields, const SceneOp& op, bool overriding) {
    const TypeInfo& type = comp->typeInfo();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string& k = it.key();
        if (k == "type"sv) {
            if (overriding) ObjectError(op.file, comp->gameObject(), type.name + ": an override cannot change \"type\"");
            continue;
        }
        if (k == "enabled"sv) {
            if (it->is_boolean()) comp->SetEnabled(it->get<bool>());  // detached: only the flag
            else ObjectError(op.file, comp->gameObject(), type.name + ".enabled: expected true or false, got " + ShownJson(*it));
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
        // Caught for each field, so the fields after a bad one are still read.
        try {
            ReadField(comp, *f, *it, op, overriding);
        } catch (const json::exception& e) {
            FieldError(op.file, comp, *f, -1, e.what());
        }
    }
}

// Every field write takes the next serial. If a prefab wrote a reference at 5 and an override
// writes it at 9, overridden_ holds 9 and the reference noted at 5 is known to be older. The
// serial is recorded before the value is read, because an override with an empty list queues no
// reference of its own and must still outdate the earlier ones.
void SceneBuilder::ReadField(Component* comp, const FieldInfo& f, const json& v, const SceneOp& op, bool overriding) {
    const uint32_t s = ++serial_;
    if (overriding && f.codec->reference) overridden_[{comp, &f}] = s;
    if (!f.array) {
        ReadElement(comp, f, 0, v, op, s);
        return;
    }
    if (!v.is_array()) {
        FieldError(op.file, comp, f, -1, "expected a list, got " + ShownJson(v));
        return;
    }
    // The list takes the length given in the file, so an override replaces the whole list and does
    // not append to it. Resizing comes first because ReadElement writes into an existing element.
    f.resize(comp, v.size());
    for (size_t i = 0; i < v.size(); ++i) ReadElement(comp, f, i, v[i], op, s);
}

// Hands a field's references to the resolve stage and its errors to the collected list.
struct SceneBuilder::ElementContext final : FieldFileContext {
    SceneBuilder& b;
    Component* comp;
    const FieldInfo& f;
    size_t index;
    const SceneOp& op;
    uint32_t serial;
    ElementContext(SceneBuilder& sb, Component* c, const FieldInfo& fi, size_t i, const SceneOp& o, uint32_t s)
        : b(sb), comp(c), f(fi), index(i), op(o), serial(s) {}
    // Stores the address of path and not a copy, so the string has to live until the references
    // are resolved. The serial is shared by all elements of one write, and index tells them apart.
    void Pend(RefSlot slot, const std::string& path, const TypeInfo* type) override {
        b.refs_.push_back(PendingRef{slot, static_cast<uint32_t>(index), serial, op.file, op.base, comp, &f, &path, type});
    }
    const TypeInfo* TypeNamed(const std::string& name) override { return b.TypeNamed(name); }
    // A field that is not a list is passed index 0 inside, but its errors use -1 so that no "[0]"
    // appears in the label.
    void Fail(const std::string& what) override { b.FieldError(op.file, comp, f, f.array ? static_cast<long>(index) : -1, what); }
};

void SceneBuilder::ReadElement(Component* comp, const FieldInfo& f, size_t i, const json& v, const SceneOp& op,
                               uint32_t s) {
    ElementContext cx(*this, comp, f, i, op, s);
    // A codec that returns false gets the general message below, in addition to anything it sent
    // to Fail itself.
    if (f.codec->fromJson(v, f.at(comp, i), f, cx)) return;
    const bool floats = f.codec->plain == PlainKind::Float || f.codec->plain == PlainKind::Vector;
    cx.Fail(std::string("expected ") + f.codec->fileForm + ", got " + Got(v, floats));
}

}  // namespace rr

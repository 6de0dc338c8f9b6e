/*
 * Turns the text of an object path into a live object in two stages. Parse cuts the text at each
 * '@' and resolves type and field names through the Registry without touching the world, so its
 * result can be looked up later. FindObject then locates the base object in the running world and
 * follows the steps, each moving from the current object to the one its reference field points at.
 * A failure in either stage leaves its reason in `why`.
 */
#include "engine/scenario/ObjectPath.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace rr {

bool SplitIndex(std::string_view text, std::string& field, int& index) {
    index = -1;
    const size_t open = text.find('[');
    if (open == std::string_view::npos) {
        field = std::string(text);
        return !field.empty() && text.find(']') == std::string_view::npos;
    }
    // Finding '[' proves the text is not empty, so back() has a character to read. For
    // "TLevels[3]", open is 7 and the size 10, which leaves one digit.
    if (open == 0 || text.back() != ']') return false;
    std::string_view digits = text.substr(open + 1, text.size() - open - 2);
    if (digits.empty()) return false;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // from_chars stops at the first character it can't use, so the end check is what rejects "3x"
    // and "1][2". It does accept a minus sign, hence the test for a negative index.
    if (ec != std::errc() || end != digits.data() + digits.size() || index < 0) return false;
    field = std::string(text.substr(0, open));
    return true;
}

bool ObjectPath::Parse(std::string_view text, ObjectPath& out, std::string& why) {
    // Clears whatever an earlier parse left behind. On failure `out` stays partly filled, so use
    // it only after a true result.
    out = ObjectPath();
    out.text = std::string(text);
    size_t at = text.find('@');
    std::string_view head = text.substr(0, at);
    if (head.starts_with("tag:")) {
        out.base = Base::Tag;
        out.name = std::string(head.substr(4));
        // The comma operator stores the message first and then returns false; the same form serves
        // the other errors here.
        if (out.name.empty()) return why = "\"tag:\" needs a tag name", false;
    } else if (head.starts_with("type:")) {
        out.base = Base::Type;
        out.name = std::string(head.substr(5));
        if (out.name.empty()) return why = "\"type:\" needs a component type", false;
        out.baseType = Registry::Find(out.name);
        if (!out.baseType) return why = "unknown component type \"" + out.name + "\"", false;
    } else {
        out.name = std::string(head);
        if (out.name.empty()) return why = "the object path is empty", false;
        for (size_t start = 0;;) {
            const size_t slash = out.name.find('/', start);
            // The first test catches "/A" and "A//B"; the second catches "A/", where the search
            // restarts at the very end and would find no further slash.
            if (slash == start || start == out.name.size())
                return why = "\"" + out.name + "\" has an empty part", false;
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
    }
    while (at != std::string_view::npos && at < text.size()) {
        const size_t next = text.find('@', at + 1);
        std::string_view step = text.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
        const size_t dot = step.find('.');
        if (dot == std::string_view::npos || dot == 0 || dot + 1 == step.size())
            return why = "\"@" + std::string(step) + "\" should be @COMPONENT.FIELD or @COMPONENT.FIELD[INDEX]", false;
        Step s;
        const std::string typeName(step.substr(0, dot));
        s.type = Registry::Find(typeName);
        if (!s.type) return why = "unknown component type \"" + typeName + "\"", false;
        std::string field;
        if (!SplitIndex(step.substr(dot + 1), field, s.index))
            return why = "\"" + std::string(step.substr(dot + 1)) + "\" should be FIELD or FIELD[INDEX]", false;
        s.field = s.type->FindField(field);
        if (!s.field) return why = typeName + " has no field \"" + field + "\"", false;
        // FindObject casts the field's storage to RefBase unchecked, so other kinds must be
        // stopped here.
        if (s.field->kind != FieldKind::ObjectRef && s.field->kind != FieldKind::ComponentRef)
            return why = typeName + "." + field + " is a " + s.field->codec->name + ", not a reference", false;
        // After these two checks an index of -1 means a single reference and nothing else.
        if (s.field->array && s.index < 0)
            return why = typeName + "." + field + " is a list: name one element, " + field + "[INDEX]", false;
        if (!s.field->array && s.index >= 0) return why = typeName + "." + field + " is not a list", false;
        out.steps.push_back(s);
        if (next == std::string_view::npos) break;
        if (next + 1 == text.size()) return why = "the path ends in '@'", false;
        at = next;
    }
    return true;
}

namespace {

bool Gone(const GameObject* o) { return !o || o->destroying(); }

// Searches depth first, a parent before its children. An object being destroyed is skipped along
// with its whole subtree.
GameObject* FirstCarrying(const std::vector<GameObject*>& nodes, const TypeInfo& t) {
    for (GameObject* n : nodes) {
        if (n->destroying()) continue;
        if (n->GetComponent(t)) return n;
        if (GameObject* f = FirstCarrying(n->children(), t)) return f;
    }
    return nullptr;
}

}  // namespace

GameObject* FindByScenePath(std::string_view path) {
    const size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* r : World::Get().roots()) {
        if (r->name() != first || r->destroying()) continue;
        if (slash == std::string_view::npos) return r;
        GameObject* c = r->FindChild(path.substr(slash + 1));
        // Roots may share a name, so a miss under one moves on to the next instead of ending the
        // search.
        if (!Gone(c)) return c;
    }
    return nullptr;
}

PathLookup FindObject(const ObjectPath& path) {
    PathLookup out;
    GameObject* o = nullptr;
    switch (path.base) {
        case ObjectPath::Base::Path:
            o = FindByScenePath(path.name);
            if (!o) out.why = "no object at \"" + path.name + "\"";
            break;
        case ObjectPath::Base::Tag:
            o = GameObject::FindWithTag(path.name);
            if (!o) out.why = "no active object tagged \"" + path.name + "\"";
            break;
        case ObjectPath::Base::Type:
            o = FirstCarrying(World::Get().roots(), *path.baseType);
            if (!o) out.why = "no object carries " + path.name;
            break;
    }
    for (const ObjectPath::Step& s : path.steps) {
        if (!o) return out;
        const std::string here = o->path() + "@" + s.type->name + "." + s.field->name;
        Component* c = o->GetComponent(*s.type);
        if (!c) {
            out.why = o->path() + " has no " + s.type->name;
            return out;
        }
        const size_t size = s.field->size(c);
        // A single reference is read as element 0. List length is known only now, on the live
        // component, so the range check can't happen in Parse.
        const size_t i = s.index < 0 ? 0 : static_cast<size_t>(s.index);
        if (i >= size) {
            out.why = here + " has " + std::to_string(size) + " elements, no [" + std::to_string(s.index) + "]";
            return out;
        }
        Object* target = static_cast<RefBase*>(s.field->at(c, i))->object();
        if (s.field->kind == FieldKind::ComponentRef) {
            // dynamic_cast passes null through, so an unset reference reaches the Gone test below
            // as a null object.
            auto* comp = dynamic_cast<Component*>(target);
            o = comp ? comp->gameObject() : nullptr;
        } else {
            o = dynamic_cast<GameObject*>(target);
        }
        if (Gone(o)) {
            // An object on its way out is reported as null too. Any step left then returns at the
            // top of the loop, keeping this reason.
            o = nullptr;
            out.why = here + (s.index >= 0 ? "[" + std::to_string(s.index) + "]" : "") + " is null";
        }
    }
    out.object = o;
    return out;
}

PathLookup FindObject(std::string_view text) {
    ObjectPath p;
    PathLookup out;
    if (!ObjectPath::Parse(text, p, out.why)) return out;
    return FindObject(p);
}

}  // namespace rr

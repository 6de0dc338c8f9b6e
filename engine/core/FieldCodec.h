#pragma once
// Every kind of described field has one codec: how its value is copied when an object is cloned,
// written to and read from scene files, and read and written by scenario scripts. The loader, the
// dump, cloning and scenarios all go through it, so a new kind is one new codec in FieldCodec.cpp.
//
// Scene files reach a codec as JSON; scripts reach it as plain values (JSON null, true/false, a
// number, a string, or a list of numbers), which the scenario reader makes from its own literals.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>

namespace rr {

class GameObject;
class Object;
struct FieldInfo;
struct TypeInfo;

/// What a field holds. Colors are Vec4 (r, g, b, a in 0..1); rotations are quaternions written
/// as Euler degrees in scene files.
enum class FieldKind { Bool, Int, Float, String, Vec2, Vec3, Vec4, Quat, ObjectRef, ComponentRef, Binding };

/// What a script reads a field as.
enum class PlainKind { None, Bool, Int, Float, Text, Vector };

/// Which part of a field a reference read from a file fills once its object is found.
enum class RefSlot : uint8_t { Object, Component, BindingTarget, BindingArg };

/// What reading a field from a scene file needs from the loader.
class FieldFileContext {
public:
    virtual ~FieldFileContext() = default;
    /// A reference written as `path`, filled once every object exists; `path` lives as long as
    /// the load. `type` is the component wanted (Component, BindingTarget).
    virtual void Pend(RefSlot slot, const std::string& path, const TypeInfo* type) = 0;
    /// A component type by name, or nullptr when none is registered.
    virtual const TypeInfo* TypeNamed(const std::string& name) = 0;
    /// An error at this field.
    virtual void Fail(const std::string& what) = 0;
};

/// Finds the object a script names by path; nullptr with `why` filled when nothing matches.
using ObjectFinder = std::function<GameObject*(const std::string& path, std::string& why)>;
/// Originals to their copies, for the references inside a cloned tree.
using CloneMap = std::unordered_map<const Object*, Object*>;

/// How one kind of field is copied, stored and shown. `p` is the element's address as
/// FieldInfo::at gives it.
struct FieldCodec {
    FieldKind kind;
    const char* name;        ///< the kind in messages: "vec3", "object reference"
    const char* fileForm;    ///< what a scene file writes: "[x, y, z]"
    const char* scriptForm;  ///< what a script writes: "a vector of 3 (x,y,z)"
    PlainKind plain;         ///< what a script reads
    size_t vectorSize;       ///< the length of a Vector, else 0
    bool reference;          ///< names objects by path (kept in step by cloning and overrides)

    /// Copies one element.
    void (*copy)(const void* from, void* to);
    /// Points the references of a cloned element at the clones of their originals.
    void (*remap)(void* p, const CloneMap& map);
    /// The element as a scene dump writes it (and the loader reads it back).
    nlohmann::json (*toJson)(const void* p, const FieldInfo& f);
    /// Reads the element from a scene file; false when `v` has the wrong shape (the caller says
    /// what was expected). Errors the codec explains itself go to `cx.Fail`.
    bool (*fromJson)(const nlohmann::json& v, void* p, const FieldInfo& f, FieldFileContext& cx);
    /// The element as a script reads it: null, a bool, a number, a string (a reference's object
    /// path) or a list of numbers (a rotation in Euler degrees).
    nlohmann::json (*toPlain)(const void* p);
    /// Writes a plain value a script checked against `plain` and `vectorSize`; false with `why`
    /// when it cannot be done (a path that finds nothing, a number a float cannot hold).
    bool (*fromPlain)(const nlohmann::json& v, void* p, const FieldInfo& f, const ObjectFinder& find, std::string& why);
};

/// The codec of a kind.
const FieldCodec& CodecOf(FieldKind k);

/// Reads an integer that fits in an int (3.0 counts, 3.5 does not).
bool ReadJsonInt(const nlohmann::json& v, int& out);
/// Reads `n` numbers that are finite as floats from a list of exactly `n`.
bool ReadJsonFloats(const nlohmann::json& v, float* out, size_t n);
/// A float as the shortest decimal that reads back to the same float (null when not finite).
nlohmann::json JsonNumber(float f);
/// At most about `limit` characters of `v` for a message, however large or deep `v` is.
std::string ShownJson(const nlohmann::json& v, size_t limit = 40);

}  // namespace rr

#pragma once
// Naming a scene object in a scenario (and anywhere a tool needs to point at one by text):
//
//   Canvas/HUD/Pause                       path from a scene root; inactive objects count
//   tag:Player                             first active object with that tag
//   type:TruckGamePlay                     first object, active or not, carrying that component
//   GamePlayController@TruckGamePlay.RateUsDlg      the object a reference field points at
//   GamePlayController@TruckGamePlay.TLevels[3]     ... or one element of a list of references
//
// Reference steps may follow one another (`A@X.target@Y.next`).
#include <string>
#include <string_view>
#include <vector>

namespace rr {

class GameObject;
struct TypeInfo;
struct FieldInfo;

/// A parsed object path. Parsing checks the shape and that every named component type and
/// field exists, so a typo is caught before a scenario runs.
struct ObjectPath {
    enum class Base { Path, Tag, Type };
    /// One "@COMPONENT.FIELD[INDEX]" step.
    struct Step {
        const TypeInfo* type = nullptr;
        const FieldInfo* field = nullptr;
        int index = -1;  ///< -1: the field is a single reference
    };
    Base base = Base::Path;
    std::string name;                   ///< the path, tag or component type name
    const TypeInfo* baseType = nullptr; ///< for Base::Type
    std::vector<Step> steps;
    std::string text;                   ///< as written

    /// Parses `text`; on failure returns false with the reason in `why`.
    static bool Parse(std::string_view text, ObjectPath& out, std::string& why);
};

/// What a path found. `object` is null when nothing matched; `why` then says what was missing
/// (a missing object is "gone"; a null reference along the way is also "gone").
struct PathLookup {
    GameObject* object = nullptr;
    std::string why;
};

/// Finds the object a parsed path names in the running world.
PathLookup FindObject(const ObjectPath& path);

/// Parses and finds in one go; a malformed path is reported in `why` like a missing object.
PathLookup FindObject(std::string_view text);

/// The object at a plain "A/B/C" path from the scene roots, inactive objects included.
GameObject* FindByScenePath(std::string_view path);

/// Splits "Field[3]" into "Field" and 3 (-1 when there is no index). False when malformed.
bool SplitIndex(std::string_view text, std::string& field, int& index);

}  // namespace rr

#pragma once
// Values in scenarios: the literals a line writes, the fields it reads and writes through a
// component's reflected description, and how two values compare.
//
// Literals: 12 is an int, 1.5 (a dot or an exponent) a float, true / false, null, "text",
// and 1,2,3 (or [1,2,3]) a vector. Numbers compare equal within a relative 1e-5, because the
// game holds 32-bit floats and a script writes decimals.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/core/Value.h"
#include "engine/scenario/ScenarioScript.h"

namespace rr {

class Component;
class GameObject;

/// A value written in a scenario or read from the game.
struct ScenarioValue {
    enum class Kind { Null, Int, Float, Bool, Text, Vector, Word };
    Kind kind = Kind::Null;
    double number = 0;         ///< Int and Float
    bool flag = false;         ///< Bool
    std::string text;          ///< Text, and Word (an unquoted word that is no literal: a path)
    std::vector<double> vec;   ///< Vector

    /// The literal a word stands for.
    static ScenarioValue FromToken(const ScenarioToken& t);
    /// A field's value as its codec gives it to scripts.
    static ScenarioValue FromPlain(const nlohmann::json& j);
    /// This value as a field's codec takes it (a word is its text).
    nlohmann::json ToPlain() const;
    /// An Int or a Float.
    bool isNumber() const { return kind == Kind::Int || kind == Kind::Float; }
    /// As a script would write it: 3, 0.5, true, "text", null, [1, 2, 3].
    std::string Describe() const;
};

/// A comparison operator: == != < <= > >=.
enum class CompareOp { Eq, Ne, Lt, Le, Gt, Ge };
/// Reads an operator; false for anything else.
bool ParseCompareOp(std::string_view text, CompareOp& op);
/// The operator as written.
const char* CompareOpText(CompareOp op);

/// a == b within a relative 1e-5 (exactly equal also when both are 0).
bool NearlyEqual(double a, double b);

/// Empty when `found OP want` can be evaluated for values of these kinds, else why not.
/// `foundSize` is the vector length of a Vector.
std::string CheckComparable(ScenarioValue::Kind found, size_t foundSize, CompareOp op, const ScenarioValue& want);
/// Evaluates `found OP want`; false with `why` when they cannot be compared.
bool Compare(const ScenarioValue& found, CompareOp op, const ScenarioValue& want, bool& holds, std::string& why);

/// What a field of this kind reads as (references read as the object's path, or null).
ScenarioValue::Kind ReadKindOf(FieldKind k, size_t* vectorSize = nullptr);

/// A field of a component a script may read or write: a reflected field (one element of a
/// list when `index` >= 0), the component's "enabled" flag, or, with `component` naming
/// "Transform", the object's position, localPosition, eulerAngles, localEulerAngles or localScale.
struct FieldTarget {
    const TypeInfo* type = nullptr;  ///< null for the Transform
    const FieldInfo* field = nullptr;  ///< null for "enabled" and the Transform
    std::string name;  ///< field name as written, without the index
    int index = -1;
    bool enabledFlag = false;

    /// Parses COMPONENT and FIELD[INDEX] and checks that they exist. Empty on success.
    std::string Parse(std::string_view component, std::string_view fieldText);
    /// What the field reads as.
    ScenarioValue::Kind readKind(size_t* vectorSize = nullptr) const;
    /// Empty when `v` can be written to the field (paths are only resolved when written).
    std::string CheckAssign(const ScenarioValue& v) const;
    /// "Recorder.list[2]".
    std::string label() const;

    /// Reads the field on `o`; false with `why` when the object lacks the component or the
    /// element.
    bool Read(GameObject* o, ScenarioValue& out, std::string& why) const;
    /// Writes it; false with `why` when it cannot be done (a path that finds nothing, a missing
    /// component or element, a value of the wrong kind).
    bool Write(GameObject* o, const ScenarioToken& value, std::string& why) const;
};

/// The argument a message or call passes: a literal, or for a bare word the object at that path.
bool ToArgument(const ScenarioToken& t, Value& out, std::string& why);

}  // namespace rr

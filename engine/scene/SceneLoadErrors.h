#pragma once
// The errors of one scene load, collected by every stage up to a cap, each line naming the file,
// the object path and the field.
#include <string>
#include <vector>

namespace rr {

class Component;
struct FieldInfo;

/// The collected errors of a load.
class SceneLoadErrors {
public:
    /// At most this many errors are kept before a load gives up.
    static constexpr size_t kMax = 50;

    /// Adds one line; past the cap, one last line says the rest are not shown.
    void Add(std::string line) {
        if (lines_.size() < kMax) lines_.push_back(std::move(line));
        else if (lines_.size() == kMax) lines_.push_back("too many errors; the rest are not shown");
    }
    /// True once the cap is passed: the load stops.
    bool full() const { return lines_.size() > kMax; }
    /// True when nothing went wrong.
    bool empty() const { return lines_.empty(); }
    /// The lines, in the order they were found.
    const std::vector<std::string>& lines() const { return lines_; }

    /// "Type.field" or "Type.field[3]", as field errors name a field.
    static std::string FieldLabel(const Component* c, const FieldInfo& f, long index);

private:
    std::vector<std::string> lines_;
};

}  // namespace rr

#pragma once
// Every scene object and component has a generational handle, so that a reference to something
// destroyed reads as empty instead of dangling.
#include <cstdint>
#include <type_traits>

namespace rr {

/// Index plus generation into the engine's object table; index 0 is never used.
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    friend bool operator==(Handle a, Handle b) { return a.index == b.index && a.generation == b.generation; }
};

/// Base of GameObject and Component: owns a slot in the object table for its lifetime.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }
    /// The live object behind a handle, or nullptr once it has been destroyed.
    static Object* Lookup(Handle h);

private:
    Handle handle_;
};

/// A weak reference to an Object of type T. Reads as nullptr once the object is gone.
class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* o) : handle_(o ? o->handle() : Handle{}) {}
    Object* object() const { return Object::Lookup(handle_); }
    Handle handle() const { return handle_; }
    void reset(const Object* o = nullptr) { handle_ = o ? o->handle() : Handle{}; }

protected:
    Handle handle_;
};

template <class T>
class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : RefBase(p) {}  // NOLINT: assigning a pointer is the common case
    T* get() const { return static_cast<T*>(object()); }
    operator T*() const { return get(); }  // NOLINT
    T* operator->() const { return get(); }
    Ref& operator=(T* p) {
        reset(p);
        return *this;
    }
};

}  // namespace rr

#pragma once
// Generation-checked handles. Every GameObject and Component owns a slot in one
// process-wide table; a handle to it reads as empty once the object is gone.

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace engine {

class Object;

struct HandleId {
    uint32_t index = 0;  // 0 is the empty handle
    uint32_t generation = 0;
    constexpr bool operator==(const HandleId&) const = default;
    constexpr bool empty() const { return index == 0; }
};

namespace handles {
HandleId acquire(Object* object);
void release(HandleId id);
Object* resolve(HandleId id);
size_t liveCount();
}  // namespace handles

// Base of everything a handle can name.
class Object {
public:
    Object() : id_(handles::acquire(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { handles::release(id_); }
    HandleId handleId() const { return id_; }

private:
    HandleId id_;
};

// A reference to a GameObject or a Component that is empty once it is destroyed.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? static_cast<const Object*>(p)->handleId() : HandleId{}) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(handles::resolve(id_)); }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing an empty Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    HandleId id() const { return id_; }
    void reset() { id_ = {}; }

private:
    HandleId id_;
};

}  // namespace engine

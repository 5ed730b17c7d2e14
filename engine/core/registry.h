/*
 * Describes component types at run time so that their fields and methods can be reached by name.
 * PURSUIT_COMPONENT runs registerComponent during static initialisation; this adds a TypeInfo and
 * passes a TypeBuilder for it to the block written after the macro. The builder wraps each member
 * in type-erased functions that take a Component and carry values as FieldValue, with FieldTraits
 * converting to and from the C++ type. Those functions cast the component down without a check, so
 * a caller must pair a TypeInfo with a component of that type or of one derived from it.
 */
#pragma once
// The component registry: every component type by name, its fields and its
// public methods, so that scene files, buttons, named delayed calls and the
// scenario runner can address them.
//
//     PURSUIT_COMPONENT(NOSControllerzz) {
//         t.field("NosBool", &NOSControllerzz::NosBool);
//         t.method("NOSbtn_Clickk", &NOSControllerzz::NOSbtn_Clickk);
//     }

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/asset.h"
#include "engine/core/object.h"

namespace engine {

enum class FieldKind : unsigned char {
    Int,
    Float,
    Bool,
    String,
    Vec2,
    Vec3,
    Quat,
    Color,
    Object,
    Component,
    Asset,
    List
};

const char* fieldKindName(FieldKind k);

// A field value in transit. References travel as the object itself (a
// GameObject for Object fields, a Component for Component fields).
using FieldValue = std::variant<std::monostate, int, float, bool, std::string, Vec2, Vec3, Quat, Color, Object*,
                                std::shared_ptr<Asset>>;

// Describes one field and how to reach it. Which functions are filled depends on kind: a List has
// size, resize, getAt and setAt, other kinds have get and set. The rest stay empty, and calling an
// empty std::function throws, so check kind first.
struct FieldInfo {
    std::string name;
    FieldKind kind = FieldKind::Int;
    // For a single value the builder repeats kind here.
    FieldKind elementKind = FieldKind::Int;       // the element kind of a List
    std::string refType;                          // asset type, or "GameObject"
    std::type_index refComponent = typeid(void);  // component type of a Component reference
    bool persistent = true;                       // copied by instantiate and written by scene files
    bool readOnly = false;                        // a reading only: set() refuses every value

    // Single values.
    std::function<FieldValue(const Component&)> get;
    // Returns false when the value does not fit the field's type, and the field then keeps its old
    // value.
    std::function<bool(Component&, const FieldValue&)> set;
    // Lists.
    std::function<size_t(const Component&)> size;
    std::function<void(Component&, size_t)> resize;
    std::function<FieldValue(const Component&, size_t)> getAt;
    std::function<bool(Component&, size_t, const FieldValue&)> setAt;

    // Lets a caller choose a conversion without treating lists apart: a list of floats and a
    // single float both give Float.
    FieldKind valueKind() const { return kind == FieldKind::List ? elementKind : kind; }
    // The referenced type's name: "GameObject", a component type or an asset type.
    std::string refTypeName() const;
};

// A method that can be called by name; it takes no arguments and returns nothing.
struct MethodInfo {
    std::string name;
    std::function<void(Component&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    // Only the name is kept, and base() resolves it when asked.
    std::string baseName;  // fields and methods of the base are found too
    unsigned callbacks = 0;
    // Empty when the type has no default constructor, so test it before calling.
    std::function<std::unique_ptr<Component>()> create;
    // Also true for components of a class derived from this type, unlike a comparison of `type`.
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* findField(std::string_view name) const;
    const MethodInfo* findMethod(std::string_view name) const;
    // Own fields first, then the base's.
    std::vector<const FieldInfo*> allFields() const;
    bool isA(std::string_view typeName) const;
    const TypeInfo* base() const;
};

namespace registry {
TypeInfo& add(std::string name, std::type_index type);
const TypeInfo* find(std::string_view name);
const TypeInfo* find(std::type_index type);
template <class T>
const TypeInfo* of() {
    return find(std::type_index(typeid(T)));
}
std::vector<const TypeInfo*> all();
}  // namespace registry

// Copies every persistent field from one component to another of the same type,
// mapping references through `remap` (instantiate uses it).
void copyFields(const Component& from, Component& to, const std::function<Object*(Object*)>& remap);

// Field traits: which kind a C++ member type maps to.
template <class F, class = void>
struct FieldTraits;

// Accepts a float as well and cuts it toward zero: 2.9 becomes 2 and -2.9 becomes -2.
template <>
struct FieldTraits<int> {
    static constexpr FieldKind kind = FieldKind::Int;
    static FieldValue get(const int& v) { return v; }
    static bool set(int& v, const FieldValue& x) {
        if (auto p = std::get_if<int>(&x)) return v = *p, true;
        if (auto f = std::get_if<float>(&x)) return v = static_cast<int>(*f), true;
        return false;
    }
};
// Enums travel as int, so they share the kind Int. Unlike a plain int field, they refuse a float,
// and the number is not compared with the declared enumerators.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static constexpr FieldKind kind = FieldKind::Int;
    static FieldValue get(const E& v) { return static_cast<int>(v); }
    static bool set(E& v, const FieldValue& x) {
        if (auto p = std::get_if<int>(&x)) return v = static_cast<E>(*p), true;
        return false;
    }
};
// Accepts an int too, so a whole number written without a decimal point still fits. Above 16777216
// not every int has an exact float: 16777217 becomes 16777216.
template <>
struct FieldTraits<float> {
    static constexpr FieldKind kind = FieldKind::Float;
    static FieldValue get(const float& v) { return v; }
    static bool set(float& v, const FieldValue& x) {
        if (auto p = std::get_if<float>(&x)) return v = *p, true;
        if (auto i = std::get_if<int>(&x)) return v = static_cast<float>(*i), true;
        return false;
    }
};
// Takes only a bool. The variant is asked for that exact alternative, so an int 1 is refused.
template <>
struct FieldTraits<bool> {
    static constexpr FieldKind kind = FieldKind::Bool;
    static FieldValue get(const bool& v) { return v; }
    static bool set(bool& v, const FieldValue& x) {
        if (auto p = std::get_if<bool>(&x)) return v = *p, true;
        return false;
    }
};
// Shared by the types that are an alternative of FieldValue themselves and need no conversion; a
// value holding another alternative is refused.
template <class T, FieldKind K>
struct PlainFieldTraits {
    static constexpr FieldKind kind = K;
    static FieldValue get(const T& v) { return v; }
    static bool set(T& v, const FieldValue& x) {
        if (auto p = std::get_if<T>(&x)) return v = *p, true;
        return false;
    }
};
template <>
struct FieldTraits<std::string> : PlainFieldTraits<std::string, FieldKind::String> {};
template <>
struct FieldTraits<Vec2> : PlainFieldTraits<Vec2, FieldKind::Vec2> {};
template <>
struct FieldTraits<Vec3> : PlainFieldTraits<Vec3, FieldKind::Vec3> {};
template <>
struct FieldTraits<Quat> : PlainFieldTraits<Quat, FieldKind::Quat> {};
template <>
struct FieldTraits<Color> : PlainFieldTraits<Color, FieldKind::Color> {};

// The reference travels as an Object pointer, the one alternative that GameObject and component
// references share, so set() has to check the class again.
template <>
struct FieldTraits<Ref<GameObject>> {
    static constexpr FieldKind kind = FieldKind::Object;
    static const char* refType() { return "GameObject"; }
    static FieldValue get(const Ref<GameObject>& v) { return static_cast<Object*>(v.get()); }
    static bool set(Ref<GameObject>& v, const FieldValue& x);
};
// Matches a Ref to Component or to a class derived from it. refComponent records the type itself,
// because the registered name may not exist yet when the field is described.
template <class C>
struct FieldTraits<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static constexpr FieldKind kind = FieldKind::Component;
    static std::type_index refComponent() { return typeid(C); }
    static FieldValue get(const Ref<C>& v) { return static_cast<Object*>(v.get()); }
    static bool set(Ref<C>& v, const FieldValue& x) {
        if (std::holds_alternative<std::monostate>(x)) return v = nullptr, true;
        auto p = std::get_if<Object*>(&x);
        if (!p) return false;
        // Null is handled before the cast, since a null result of dynamic_cast below has to mean
        // an object of the wrong class.
        if (!*p) return v = nullptr, true;
        auto* c = dynamic_cast<C*>(*p);
        if (!c) return false;
        v = c;
        return true;
    }
};
// The field and the FieldValue share ownership of the asset, so a value in transit keeps it alive.
// An asset of another class is refused and the old one stays.
template <class A>
struct FieldTraits<std::shared_ptr<A>, std::enable_if_t<std::is_base_of_v<Asset, A>>> {
    static constexpr FieldKind kind = FieldKind::Asset;
    static const char* refType() { return A::kAssetType; }
    static FieldValue get(const std::shared_ptr<A>& v) { return std::static_pointer_cast<Asset>(v); }
    static bool set(std::shared_ptr<A>& v, const FieldValue& x) {
        if (std::holds_alternative<std::monostate>(x)) return v = nullptr, true;
        auto p = std::get_if<std::shared_ptr<Asset>>(&x);
        if (!p) return false;
        if (!*p) return v = nullptr, true;
        auto a = std::dynamic_pointer_cast<A>(*p);
        if (!a) return false;
        v = std::move(a);
        return true;
    }
};

// Fills one TypeInfo through calls that can be chained. It holds only a reference, so it must not
// outlive the entry. The lambdas it stores capture accessors by value and never the builder, so
// they stay usable after it is gone.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // Fields and methods of a registered base type are found through this type.
    TypeBuilder& base(std::string baseName) {
        info_.baseName = std::move(baseName);
        return *this;
    }

    // C is deduced apart from T because a pointer to an inherited member has the base class in its
    // type: &Derived::x is a Base::* when x is declared in Base. The assertion ensures that the
    // cast to T also reaches the member.
    template <class F, class C>
    TypeBuilder& field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        return nestedField(std::move(name), [member](T& c) -> F& { return c.*member; });
    }

    // A field inside data the component holds (a member of a member), reached
    // through `access`, which returns a reference to it; otherwise like field().
    //     t.nestedField("gearRatios", [](CarController& c) -> auto& { return c.tuning.gearRatios; });
    template <class Access>
    TypeBuilder& nestedField(std::string name, Access access) {
        using F = std::remove_reference_t<std::invoke_result_t<Access&, T&>>;
        // A const member would compile for reading but could not be set, so it is stopped here
        // with a clear message.
        static_assert(!std::is_const_v<F>, "the accessor must return a writable reference");
        // Reads go through the same accessor; it only hands out the reference.
        auto read = [access](const Component& c) -> const F& {
            // The accessor takes a T&, so const is cast away to use it for reading too. It must
            // therefore not change the component.
            return access(const_cast<T&>(static_cast<const T&>(c)));
        };
        auto write = [access](Component& c) -> F& { return access(static_cast<T&>(c)); };
        FieldInfo f;
        f.name = std::move(name);
        // A type with a value_type is treated as a list. std::string has one as well, its
        // characters, and is excluded so that it stays a single value.
        if constexpr (requires { typename F::value_type; } && !std::is_same_v<F, std::string>) {
            using E = typename F::value_type;
            using Tr = FieldTraits<E>;
            f.kind = FieldKind::List;
            f.elementKind = Tr::kind;
            // Called with the element's traits, so a list of references records what its elements
            // refer to.
            setRef<Tr>(f);
            f.size = [read](const Component& c) { return read(c).size(); };
            f.resize = [write](Component& c, size_t n) { write(c).resize(n); };
            f.getAt = [read](const Component& c, size_t i) -> FieldValue {
                const auto& v = read(c);
                // An index past the end gives the empty value instead of reading outside the list.
                return i < v.size() ? Tr::get(v[i]) : FieldValue{};
            };
            f.setAt = [write](Component& c, size_t i, const FieldValue& x) {
                auto& v = write(c);
                if (i >= v.size()) return false;
                // The value is set on a copy and moved in only when accepted, so a refused value
                // leaves the element as it was. The copy also serves std::vector<bool>, whose
                // elements cannot be bound to a bool&.
                E e = v[i];
                if (!Tr::set(e, x)) return false;
                v[i] = std::move(e);
                return true;
            };
        } else {
            using Tr = FieldTraits<F>;
            f.kind = Tr::kind;
            f.elementKind = Tr::kind;
            setRef<Tr>(f);
            f.get = [read](const Component& c) { return Tr::get(read(c)); };
            f.set = [write](Component& c, const FieldValue& x) { return Tr::set(write(c), x); };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A value reached through a getter and a setter.
    // Pass persistent = true for settings that instantiate must copy (a body's mass).
    template <class V>
    TypeBuilder& property(std::string name, std::function<V(const T&)> getter, std::function<void(T&, V)> setter,
                          bool persistent = false) {
        using Tr = FieldTraits<V>;
        FieldInfo f;
        f.name = std::move(name);
        f.kind = Tr::kind;
        f.elementKind = Tr::kind;
        f.persistent = persistent;
        setRef<Tr>(f);
        f.get = [getter](const Component& c) { return Tr::get(getter(static_cast<const T&>(c))); };
        f.set = [setter](Component& c, const FieldValue& x) {
            // The value is converted into a local first, so the setter runs only for one that
            // fits. An int 3 given to a float property reaches the setter as 3.0f.
            V v{};
            if (!Tr::set(v, x)) return false;
            setter(static_cast<T&>(c), v);
            return true;
        };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A reading that nothing may write (scene files, instantiate and scenarios
    // only read it).
    template <class V>
    TypeBuilder& reading(std::string name, std::function<V(const T&)> getter) {
        using Tr = FieldTraits<V>;
        FieldInfo f;
        f.name = std::move(name);
        f.kind = Tr::kind;
        f.elementKind = Tr::kind;
        // Keeps copyFields from trying to write it.
        f.persistent = false;
        f.readOnly = true;
        setRef<Tr>(f);
        f.get = [getter](const Component& c) { return Tr::get(getter(static_cast<const T&>(c))); };
        // Present although it refuses everything, so a caller gets false instead of the exception
        // an empty function would throw.
        f.set = [](Component&, const FieldValue&) { return false; };
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // Preferred for methods declared in T itself, as a plain overload wins over an equally good
    // template.
    TypeBuilder& method(std::string name, void (T::*fn)()) {
        info_.methods.push_back({std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    // Takes methods inherited from a base, whose pointers carry the base class in their type.
    template <class C>
    TypeBuilder& method(std::string name, void (C::*fn)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.methods.push_back({std::move(name), [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    // For actions that are not a plain member function without arguments, such as a lambda that
    // calls a method with a fixed value.
    TypeBuilder& method(std::string name, std::function<void(T&)> fn) {
        info_.methods.push_back({std::move(name), [fn](Component& c) { fn(static_cast<T&>(c)); }});
        return *this;
    }

private:
    // Each line applies only when the traits have that function. For an int neither does, so
    // refType stays empty and refComponent stays typeid(void).
    template <class Tr>
    static void setRef(FieldInfo& f) {
        if constexpr (requires { Tr::refType(); }) f.refType = Tr::refType();
        if constexpr (requires { Tr::refComponent(); }) f.refComponent = Tr::refComponent();
    }
    TypeInfo& info_;
};

// Adds the entry first and then lets reflect fill in fields and methods through the builder. The
// result is always true; it exists so that the call can initialise a static variable.
template <class T>
bool registerComponent(const char* name, void (*reflect)(TypeBuilder<T>&)) {
    static_assert(std::is_base_of_v<Component, T>);
    TypeInfo& info = registry::add(name, std::type_index(typeid(T)));
    // Worked out at compile time from the overrides: a T that declares its own update() changes
    // the type of &T::update and so gets kCallUpdate.
    info.callbacks = callbackMaskOf<T>();
    // The condition is tested at compile time, so a type without a default constructor can still
    // be registered, only not created by name.
    if constexpr (std::is_default_constructible_v<T>) info.create = [] { return std::make_unique<T>(); };
    info.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    TypeBuilder<T> b(info);
    reflect(b);
    return true;
}

}  // namespace engine

// Declares the reflect function, registers the type through a static initialiser, then opens the
// function's definition, so the braces after the macro become its body and `t` is the builder.
// Type is pasted into identifiers and must be a plain name without a namespace; that same text
// becomes the registered name.
#define PURSUIT_COMPONENT(Type)                                           \
    static void pursuitReflect_##Type(::engine::TypeBuilder<Type>& t);    \
    [[maybe_unused]] static const bool pursuitRegistered_##Type =         \
        ::engine::registerComponent<Type>(#Type, &pursuitReflect_##Type); \
    static void pursuitReflect_##Type([[maybe_unused]] ::engine::TypeBuilder<Type>& t)

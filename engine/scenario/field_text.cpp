/*
 * Reads script text into typed field values, writes field values back as text, and compares a live
 * field with expected text. Checking, setting and comparing send plain kinds through one parser,
 * parsePlain, so text that passes the check is read the same way later. References go apart: the
 * check only asks that they are not empty, and the lookup by path waits until the field is set.
 * Lists are cut by splitEnclosed and then handled item by item with the same helpers.
 */
#include "engine/scenario/field_text.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "engine/core/object.h"
#include "engine/scene/json_values.h"

namespace engine::scenario {
namespace {

constexpr float kTolerance = 1e-4f;

// Joins text without operator+ on temporaries, which GCC 12 warns about wrongly
// (-Wrestrict) in optimised builds.
std::string cat(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out += p;
    return out;
}

bool isReference(FieldKind k) { return k == FieldKind::Object || k == FieldKind::Component || k == FieldKind::Asset; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Splits the inside of "(a,b)" or "[a,b]" at the commas outside parentheses.
bool splitEnclosed(std::string_view text, char open, char close, std::vector<std::string_view>& items) {
    text = trim(text);
    if (text.size() < 2 || text.front() != open || text.back() != close) return false;
    text = text.substr(1, text.size() - 2);
    // checkFieldText passes a vector that already holds the whole text, so it is emptied here.
    // When the brackets are missing the vector stays as it was.
    items.clear();
    // "[]" and "[ ]" give no items, while "[,]" gives two empty ones.
    if (trim(text).empty()) return true;
    int depth = 0;
    size_t start = 0;
    // Runs one step past the last character so that the final item is cut too; the end test comes
    // before text[i] is read. In "(1,2),(3,4)" the commas at 2 and 8 are at depth 1 and are passed
    // over; the one at 5 is at depth 0 and cuts.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || (text[i] == ',' && depth == 0)) {
            items.push_back(trim(text.substr(start, i - start)));
            start = i + 1;
        } else if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')') {
            --depth;
        }
    }
    return true;
}

// The caller's array needs room for maxCount floats. Places without an item keep the caller's
// starting values, and a failure on a later item leaves the earlier ones written.
bool parseTuple(std::string_view text, size_t minCount, size_t maxCount, float* out) {
    std::vector<std::string_view> items;
    if (!splitEnclosed(text, '(', ')', items) || items.size() < minCount || items.size() > maxCount) return false;
    for (size_t i = 0; i < items.size(); ++i)
        if (!parseFloat(items[i], out[i])) return false;
    return true;
}

bool parsePlain(FieldKind kind, std::string_view text, FieldValue& out, std::string& error) {
    bool ok = false;
    const char* shape = "";
    switch (kind) {
        case FieldKind::Int: {
            int v;
            ok = parseInt(text, v);
            out = v;
            shape = "a whole number";
            break;
        }
        case FieldKind::Float: {
            float v;
            ok = parseFloat(text, v);
            out = v;
            shape = "a number";
            break;
        }
        case FieldKind::Bool:
            ok = text == "true" || text == "false";
            out = text == "true";
            shape = "true or false";
            break;
        case FieldKind::String:
            out = std::string(text);
            return true;
        case FieldKind::Vec2: {
            float v[2];
            ok = parseTuple(text, 2, 2, v);
            out = Vec2(v[0], v[1]);
            shape = "(x,y)";
            break;
        }
        case FieldKind::Vec3:
        case FieldKind::Quat: {
            float v[3];
            ok = parseTuple(text, 3, 3, v);
            if (kind == FieldKind::Vec3)
                out = Vec3(v[0], v[1], v[2]);
            else
                out = Quat::euler(v[0], v[1], v[2]);
            shape = kind == FieldKind::Vec3 ? "(x,y,z)" : "Euler angles (x,y,z)";
            break;
        }
        case FieldKind::Color: {
            // Starts as 1 so that a tuple of three is opaque: "(1,0,0)" writes v[0] to v[2] and
            // leaves alpha at 1.
            float v[4] = {1, 1, 1, 1};
            Color c;
            // The tuple is tried only when the hex form fails. The comma expression stores its
            // colour and then yields true for the condition.
            ok = parseHexColor(text, c) || (parseTuple(text, 3, 4, v) && (c = Color(v[0], v[1], v[2], v[3]), true));
            out = c;
            shape = "a colour (r,g,b,a) or #rrggbbaa";
            break;
        }
        default:
            break;
    }
    if (!ok) error = cat({"\"", text, "\" is not ", shape});
    return ok;
}

// For angles the difference is first brought into -180 to 180: -90 against 270 gives -360, whose
// remainder by 360 is 0, so they are equal. NaN on either side makes the test false, hence never
// near.
bool near(float a, float b, bool angle) {
    float d = a - b;
    if (angle) d = std::remainder(d, 360.0f);
    return std::abs(d) <= kTolerance;
}

bool samePlain(FieldKind kind, const FieldValue& a, const FieldValue& b, bool angles) {
    switch (kind) {
        case FieldKind::Float:
            return near(std::get<float>(a), std::get<float>(b), false);
        case FieldKind::Vec2: {
            Vec2 x = std::get<Vec2>(a), y = std::get<Vec2>(b);
            return near(x.x, y.x, angles) && near(x.y, y.y, angles);
        }
        case FieldKind::Vec3: {
            Vec3 x = std::get<Vec3>(a), y = std::get<Vec3>(b);
            return near(x.x, y.x, angles) && near(x.y, y.y, angles) && near(x.z, y.z, angles);
        }
        case FieldKind::Quat: {
            // q and -q are the same rotation.
            Quat x = std::get<Quat>(a), y = std::get<Quat>(b);
            // s is the sign given to y. All four parts must agree under the same sign; matching
            // some under 1 and others under -1 would accept different rotations.
            auto close = [&](float s) {
                return near(x.x, s * y.x, false) && near(x.y, s * y.y, false) && near(x.z, s * y.z, false) &&
                       near(x.w, s * y.w, false);
            };
            return close(1) || close(-1);
        }
        case FieldKind::Color: {
            Color x = std::get<Color>(a), y = std::get<Color>(b);
            return near(x.r, y.r, false) && near(x.g, y.g, false) && near(x.b, y.b, false) && near(x.a, y.a, false);
        }
        default:
            return a == b;
    }
}

std::string formatValue(FieldKind kind, const FieldValue& v) {
    if (std::holds_alternative<std::monostate>(v)) return "null";
    switch (kind) {
        case FieldKind::Int:
            return std::to_string(std::get<int>(v));
        case FieldKind::Float:
            return formatFloat(std::get<float>(v));
        case FieldKind::Bool:
            return std::get<bool>(v) ? "true" : "false";
        case FieldKind::String:
            return quoted(std::get<std::string>(v));
        case FieldKind::Vec2: {
            Vec2 x = std::get<Vec2>(v);
            return cat({"(", formatFloat(x.x), ",", formatFloat(x.y), ")"});
        }
        case FieldKind::Vec3:
        case FieldKind::Quat: {
            Vec3 x = kind == FieldKind::Vec3 ? std::get<Vec3>(v) : std::get<Quat>(v).eulerAngles();
            return cat({"(", formatFloat(x.x), ",", formatFloat(x.y), ",", formatFloat(x.z), ")"});
        }
        case FieldKind::Color: {
            Color c = std::get<Color>(v);
            return cat(
                {"(", formatFloat(c.r), ",", formatFloat(c.g), ",", formatFloat(c.b), ",", formatFloat(c.a), ")"});
        }
        case FieldKind::Object:
        case FieldKind::Component: {
            Object* o = std::get<Object*>(v);
            if (!o) return "null";
            // Objects and components are both held as Object*, so the dynamic type decides the
            // form. What is not a GameObject is taken to be a Component without a further check.
            if (auto* go = dynamic_cast<GameObject*>(o)) return go->path();
            auto* c = static_cast<Component*>(o);
            return c->gameObject().path() + ":" + c->typeName();
        }
        case FieldKind::Asset: {
            const auto& a = std::get<std::shared_ptr<Asset>>(v);
            return a ? a->path : "null";
        }
        case FieldKind::List:
            break;
    }
    return "?";
}

bool referenceMatches(FieldKind kind, const FieldValue& actual, std::string_view expected) {
    // None has two shapes: no value at all, or a null pointer. The monostate test must stay first,
    // because the std::get calls would throw on it.
    if (expected == "null")
        return std::holds_alternative<std::monostate>(actual) ||
               (kind == FieldKind::Asset ? !std::get<std::shared_ptr<Asset>>(actual)
                                         : std::get<Object*>(actual) == nullptr);
    if (std::holds_alternative<std::monostate>(actual)) return false;
    if (kind == FieldKind::Asset) {
        const auto& a = std::get<std::shared_ptr<Asset>>(actual);
        return a && a->path == expected;
    }
    Object* o = std::get<Object*>(actual);
    if (!o) return false;
    if (auto* go = dynamic_cast<GameObject*>(o)) return go->path() == expected;
    auto* c = static_cast<Component*>(o);
    const std::string path = c->gameObject().path();
    // The path alone matches any component on that object; the type is compared only when the text
    // adds one.
    if (path == expected) return true;
    // The last colon separates the type, so a path may hold colons itself: "A:B:Door" is the path
    // "A:B" and the type "Door".
    size_t colon = expected.rfind(':');
    const TypeInfo* t = c->typeInfo();
    return colon != std::string_view::npos && expected.substr(0, colon) == path && t &&
           t->isA(expected.substr(colon + 1));
}

// Expected text that cannot be parsed counts as not equal, and the parser's message is dropped.
bool elementEquals(FieldKind kind, const FieldValue& actual, std::string_view expected, bool angles) {
    if (isReference(kind)) return referenceMatches(kind, actual, expected);
    FieldValue want;
    std::string error;
    return parsePlain(kind, expected, want, error) && samePlain(kind, actual, want, angles);
}

// A negative index writes the field as a whole, otherwise one list element. False means the field
// did not take the value, which setElement also uses to find a component that fits.
bool assign(Component& c, const FieldInfo& f, long index, const FieldValue& v) {
    return index < 0 ? f.set(c, v) : f.setAt(c, static_cast<size_t>(index), v);
}

// Sets one value (index -1) or one list element.
bool setElement(Component& c, const FieldInfo& f, long index, std::string_view text, std::string& error) {
    const FieldKind kind = f.valueKind();
    FieldValue value;
    if (!isReference(kind)) {
        if (!parsePlain(kind, text, value, error)) return false;
    } else if (text == "null") {
        value = std::monostate{};
    } else if (kind == FieldKind::Asset) {
        auto asset = assets::load(f.refType, std::string(text), &error);
        if (!asset) return false;
        value = std::move(asset);
    } else {
        std::string_view path = text;
        std::string_view typeName;
        // The whole text is tried as a path first, so an object whose own name holds a colon is
        // found. Only a component field falls back to the split: "Yard/Gate:Door" becomes the
        // object "Yard/Gate" and the type "Door".
        GameObject* go = findIncludingInactive(path);
        size_t colon = text.rfind(':');
        if (!go && kind == FieldKind::Component && colon != std::string_view::npos) {
            path = text.substr(0, colon);
            typeName = text.substr(colon + 1);
            go = findIncludingInactive(path);
        }
        if (!go) {
            error = "no object at the path \"" + std::string(path) + "\"";
            return false;
        }
        if (kind == FieldKind::Object) {
            value = static_cast<Object*>(go);
        } else if (!typeName.empty()) {
            Component* target = go->getComponent(typeName);
            if (!target) {
                error = cat({"\"", path, "\" has no ", typeName, " component"});
                return false;
            }
            value = static_cast<Object*>(target);
        } else {
            // The first component on the object that the field takes.
            for (const auto& candidate : go->components())
                if (assign(c, f, index, static_cast<Object*>(candidate.get()))) return true;
            // assign above is both the type test and the write, so a fitting component has already
            // returned. Here the field refused each candidate, or there were none.
            error = cat({"\"", path, "\" has no ", f.refTypeName(), " component"});
            return false;
        }
    }
    if (assign(c, f, index, value)) return true;
    error = "the value does not fit the " + std::string(fieldKindName(kind)) + " field " + f.name;
    return false;
}

// Chosen by the field's name, not its kind: other vector fields are compared without the wrap at
// 360.
bool isAngleField(const FieldInfo& f) { return f.name == "eulerAngles" || f.name == "localEulerAngles"; }

}  // namespace

// The whole text must be used up, so "5x" and "5.0" fail, as does a leading space or "+". Overflow
// fails through ec. The output may be written even on failure: "5x" leaves 5 in it.
bool parseInt(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// from_chars also reads "inf" and "nan"; the isfinite test is what refuses them.
bool parseFloat(std::string_view text, float& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(out);
}

std::string formatFloat(float value) {
    if (value == 0) value = 0;  // no "-0"
    char buf[32];
    // Without a precision to_chars gives the shortest text that reads back as the same float, so
    // 0.1f becomes "0.1".
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : "?";
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += c;
        }
    }
    return out + "\"";
}

bool checkFieldText(const FieldInfo& f, std::string_view text, std::string& error) {
    const FieldKind kind = f.valueKind();
    // Starting with the whole text as the one item lets the loop below serve single values and
    // lists alike. An empty list passes.
    std::vector<std::string_view> items{text};
    if (f.kind == FieldKind::List && !splitEnclosed(text, '[', ']', items)) {
        error = "a list is written [a,b,c]";
        return false;
    }
    for (std::string_view item : items) {
        FieldValue v;
        if (isReference(kind) ? item.empty() : !parsePlain(kind, item, v, error)) {
            if (isReference(kind)) error = "an empty reference; write null for none";
            return false;
        }
    }
    return true;
}

bool setFieldFromText(Component& c, const FieldInfo& f, std::string_view text, std::string& error) {
    if (f.readOnly) {
        error = "the field " + f.name + " is read-only";
        return false;
    }
    if (f.kind != FieldKind::List) return setElement(c, f, -1, text, error);
    std::vector<std::string_view> items;
    if (!splitEnclosed(text, '[', ']', items)) {
        error = "a list is written [a,b,c]";
        return false;
    }
    // The list gets its final size first, since the items are then written by index. If an item
    // fails, the new size and the items before it stay.
    f.resize(c, items.size());
    for (size_t i = 0; i < items.size(); ++i)
        if (!setElement(c, f, static_cast<long>(i), items[i], error)) return false;
    return true;
}

std::string fieldText(const Component& c, const FieldInfo& f) {
    if (f.kind != FieldKind::List) return formatValue(f.kind, f.get(c));
    std::string out = "[";
    for (size_t i = 0, n = f.size(c); i < n; ++i) {
        if (i) out += ',';
        out += formatValue(f.elementKind, f.getAt(c, i));
    }
    return out + "]";
}

// Text for other kinds is shown as the script spelled it: an expected 0.50 is not shortened to
// 0.5.
std::string expectedText(const FieldInfo& f, std::string_view text) {
    return f.kind == FieldKind::String ? quoted(text) : std::string(text);
}

bool fieldEquals(const Component& c, const FieldInfo& f, std::string_view expected) {
    if (f.kind != FieldKind::List) return elementEquals(f.kind, f.get(c), expected, isAngleField(f));
    std::vector<std::string_view> items;
    if (!splitEnclosed(expected, '[', ']', items) || items.size() != f.size(c)) return false;
    for (size_t i = 0; i < items.size(); ++i)
        if (!elementEquals(f.elementKind, f.getAt(c, i), items[i], false)) return false;
    return true;
}

}  // namespace engine::scenario

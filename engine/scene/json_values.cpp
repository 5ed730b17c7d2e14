/*
 * Converts JSON values to the engine's plain field types and refuses what does not fit. The
 * readJson overloads check one type each, the vector and colour ones through a shared number-list
 * reader, and readFieldValue picks the overload for a field kind. On failure the caller's output
 * keeps its old value, which lets callers rely on defaults.
 */
#include "engine/scene/json_values.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// A JSON number that a float holds (converting a larger one is undefined).
bool fitsFloat(const nlohmann::json& j) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Writes as many slots of `out` as the array has, so a caller that allows fewer than maxCount must
// preset the rest. A failure can leave `out` partly written, hence the local arrays in the
// callers.
bool readNumbers(const nlohmann::json& j, size_t minCount, size_t maxCount, float* out, std::string& error,
                 const char* shape) {
    bool ok = j.is_array() && j.size() >= minCount && j.size() <= maxCount;
    for (size_t i = 0; ok && i < j.size(); ++i) {
        ok = fitsFloat(j[i]);
        if (ok) out[i] = j[i].get<float>();
    }
    if (!ok) error = std::string("expected ") + shape;
    return ok;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool readJson(const nlohmann::json& j, std::string& out, std::string& error) {
    if (!j.is_string()) return error = "expected a string", false;
    out = j.get<std::string>();
    return true;
}

bool readJson(const nlohmann::json& j, bool& out, std::string& error) {
    if (!j.is_boolean()) return error = "expected true or false", false;
    out = j.get<bool>();
    return true;
}

bool readJson(const nlohmann::json& j, int& out, std::string& error) {
    // Unsigned numbers are compared apart: 18446744073709551615 read as int64_t would turn into -1
    // and pass the range test. A number written as 3.0 is not an integer in JSON's type here and
    // is refused.
    constexpr int64_t lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    bool ok = j.is_number_integer() && (j.is_number_unsigned() ? j.get<uint64_t>() <= static_cast<uint64_t>(hi)
                                                               : j.get<int64_t>() >= lo && j.get<int64_t>() <= hi);
    if (!ok) return error = "expected a whole number (32 bits)", false;
    out = static_cast<int>(j.get<int64_t>());
    return true;
}

bool readJson(const nlohmann::json& j, float& out, std::string& error) {
    if (!fitsFloat(j)) return error = "expected a number", false;
    out = j.get<float>();
    return true;
}

bool readJson(const nlohmann::json& j, Vec2& out, std::string& error) {
    float v[2];
    if (!readNumbers(j, 2, 2, v, error, "[x, y]")) return false;
    out = {v[0], v[1]};
    return true;
}

bool readJson(const nlohmann::json& j, Vec3& out, std::string& error) {
    float v[3];
    if (!readNumbers(j, 3, 3, v, error, "[x, y, z]")) return false;
    out = {v[0], v[1], v[2]};
    return true;
}

bool readJson(const nlohmann::json& j, Color& out, std::string& error) {
    if (j.is_string()) {
        if (parseHexColor(j.get<std::string>(), out)) return true;
        return error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\"", false;
    }
    // Three numbers leave the alpha at 1. Values above 1 are accepted as they are.
    float v[4] = {1, 1, 1, 1};
    if (!readNumbers(j, 3, 4, v, error, "a colour [r, g, b, a] or \"#rrggbb\"")) return false;
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool parseHexColor(std::string_view text, Color& out) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    float c[4] = {1, 1, 1, 1};
    // `i` counts digit pairs after the "#": 0..2 for 7 characters, 0..3 for 9. "#ff8000" gives 1,
    // 128/255 (about 0.5) and 0, with the preset alpha of 1.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = hexDigit(text[1 + i * 2]), lo = hexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        c[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

bool readFieldValue(const nlohmann::json& j, FieldKind kind, FieldValue& out, std::string& error) {
    // The type of the dummy argument selects the readJson overload, and `out` is assigned once the
    // read has worked.
    auto take = [&](auto value) {
        if (!readJson(j, value, error)) return false;
        out = value;
        return true;
    };
    switch (kind) {
        case FieldKind::Int:
            return take(int{});
        case FieldKind::Float:
            return take(float{});
        case FieldKind::Bool:
            return take(bool{});
        case FieldKind::String:
            return take(std::string{});
        case FieldKind::Vec2:
            return take(Vec2{});
        case FieldKind::Vec3:
            return take(Vec3{});
        case FieldKind::Color:
            return take(Color{});
        case FieldKind::Quat: {
            Vec3 e;
            // Replaces the message of the Vec3 reader, which would not say that the numbers are
            // angles.
            if (!readJson(j, e, error)) return error = "expected Euler angles [x, y, z] in degrees", false;
            out = Quat::euler(e);
            return true;
        }
        default:
            break;
    }
    error = std::string("a ") + fieldKindName(kind) + " is not a plain value";
    return false;
}

}  // namespace engine

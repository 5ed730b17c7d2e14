/*
 * Turns a JSON value into text with one fixed layout, so equal values give equal text. The work is
 * a recursion: write() handles any value and passes short containers to writeInline(), which calls
 * write() again for their members. All of them append to one string handed down by reference. The
 * order of the tests in write() matters, as each relies on the earlier ones having returned.
 */
#include "tools/scenegen/json_writer.h"

#include <cmath>
#include <cstdio>

namespace scenegen {
namespace {

// Rounds to four decimals and trims: 0.25 goes from 0.2500 to 0.25, and 3.0 from 3.0000 through
// "3." to 3.
std::string number(double v) {
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(v)) v = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative such as -0.00001 is trimmed to "-0".
    if (s == "-0") s = "0";
    return s;
}

bool isPlain(const Json& v) { return !v.is_array() && !v.is_object(); }

// One line: plain values, lists of up to eight plain values, and objects of
// one plain member ({"ref": "..."}).
bool fitsOnOneLine(const Json& v) {
    if (isPlain(v)) return true;
    if (v.is_array()) {
        if (v.size() > 8) return false;
        for (const Json& e : v)
            if (!isPlain(e)) return false;
        return true;
    }
    // The size test comes first, so begin() is not read on an empty object.
    return v.size() == 1 && isPlain(v.begin().value());
}

void write(const Json& v, int indent, std::string& out);

void writeInline(const Json& v, std::string& out) {
    if (v.is_array()) {
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ", ";
            // The indent of 0 has no effect, because fitsOnOneLine() lets only plain members
            // through to here.
            write(v[i], 0, out);
        }
        out += ']';
    } else if (v.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += ", ";
            first = false;
            out += Json(it.key()).dump() + ": ";
            write(it.value(), 0, out);
        }
        out += '}';
    }
}

void write(const Json& v, int indent, std::string& out) {
    // Floats must be caught before the plain values, or dump() would print them with its own
    // precision; integers do go to dump().
    if (v.is_number_float()) {
        out += number(v.get<double>());
        return;
    }
    if (isPlain(v)) {
        out += v.dump();  // strings escaped as JSON, UTF-8 kept
        return;
    }
    // Without this an empty object would fail fitsOnOneLine() and be spread over two lines.
    if (v.empty()) {
        out += v.is_array() ? "[]" : "{}";
        return;
    }
    if (fitsOnOneLine(v)) return writeInline(v, out);
    const std::string pad(static_cast<size_t>(indent + 2), ' ');
    if (v.is_array()) {
        out += "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            out += pad;
            write(v[i], indent + 2, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
    } else {
        out += "{\n";
        size_t i = 0;
        for (auto it = v.begin(); it != v.end(); ++it, ++i) {  // std::map: sorted keys
            out += pad + Json(it.key()).dump() + ": ";
            write(it.value(), indent + 2, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
    }
    // The closing bracket goes back to the indent of the container itself, two less than its
    // members.
    out += std::string(static_cast<size_t>(indent), ' ') + (v.is_array() ? "]" : "}");
}

}  // namespace

std::string writeCanonical(const Json& value) {
    std::string out;
    write(value, 0, out);
    out += '\n';
    return out;
}

}  // namespace scenegen

/*
 * Reads one line from left to right in a single pass, collecting each value bare or from its
 * quoted form. When a value would begin with '#', the caller's callback is shown the values read
 * so far and helps decide between a comment and a target. The first malformed value ends the scan
 * with the error set and the earlier values still in the result, so a caller has to look at the
 * error first.
 */
#include "engine/scenario/line_tokens.h"

namespace engine::scenario {
namespace {

// Carriage return counts too, so a line from a file with CRLF endings has no stray last character.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// "#tag:Type" with no white space.
bool looksLikeTagTarget(std::string_view rest) {
    size_t end = 0;
    while (end < rest.size() && !isSpace(rest[end])) ++end;
    std::string_view word = rest.substr(0, end);
    // Both sides of the last colon must be non-empty: "#a:B" has it at index 2 of 4 characters and
    // passes, while "#:B" and "#a:" fail.
    size_t colon = word.rfind(':');
    return word.size() > 3 && colon != std::string_view::npos && colon > 1 && colon + 1 < word.size();
}

}  // namespace

LineTokens splitLine(std::string_view line, const std::function<bool(const std::vector<std::string>&)>& isTargetSlot) {
    LineTokens out;
    size_t i = 0;
    while (true) {
        while (i < line.size() && isSpace(line[i])) ++i;
        if (i >= line.size()) break;
        if (line[i] == '#' && !(isTargetSlot(out.values) && looksLikeTagTarget(line.substr(i)))) break;
        std::string value;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size() && !closed) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                } else if (c == '\\') {
                    // A backslash at the end of the line yields '\0' here, which picks the second
                    // message below.
                    char e = i < line.size() ? line[i++] : '\0';
                    switch (e) {
                        case 't':
                            value += '\t';
                            break;
                        case 'n':
                            value += '\n';
                            break;
                        case '"':
                            value += '"';
                            break;
                        case '\\':
                            value += '\\';
                            break;
                        default:
                            out.error = e ? std::string("unknown escape \\") + e + " (use \\t, \\n, \\\" or \\\\)"
                                          : "a line cannot end in \\";
                            return out;
                    }
                } else {
                    value += c;
                }
            }
            if (!closed) {
                out.error = "the quoted value is not closed";
                return out;
            }
            if (i < line.size() && !isSpace(line[i])) {
                out.error = "a quoted value must be followed by white space";
                return out;
            }
        } else {
            while (i < line.size() && !isSpace(line[i])) {
                if (line[i] == '"') {
                    out.error = "a double quote inside a value; quote the whole value";
                    return out;
                }
                value += line[i++];
            }
        }
        // A quoted "" arrives here as an empty value and still counts as one.
        out.values.push_back(std::move(value));
    }
    return out;
}

}  // namespace engine::scenario

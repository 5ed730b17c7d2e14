/*
 * Turns a script's text into a list of commands and a list of errors, one line at a time; a bad
 * line adds one error and reading goes on, so a single pass reports them all. The usage strings in
 * kSyntax drive the matching: shapeOf cuts each into literal words and placeholders, parseLine
 * picks the form that fits the line's values, and readArguments checks those values and fills in
 * the command. Types, methods and fields are looked up already here, so a misspelt one is reported
 * before anything runs.
 */
#include "engine/scenario/script.h"

#include <cctype>

#include "engine/scenario/field_text.h"
#include "engine/scenario/line_tokens.h"

namespace engine::scenario {
namespace {

// The usage is both the pattern a line is matched against and the text shown in messages, so
// rewording it changes what is accepted.
struct Syntax {
    Op op;
    const char* usage;
};

// Literal words come first; the rest are placeholders.
constexpr Syntax kSyntax[] = {
    {Op::Load, "load N"},
    {Op::Frames, "frames N"},
    {Op::Wait, "wait S"},
    {Op::PrefSet, "pref set KEY int|string VALUE"},
    {Op::PrefExpect, "pref expect KEY VALUE"},
    {Op::PrefExpectMissing, "pref expect-missing KEY"},
    {Op::Call, "call TARGET METHOD"},
    {Op::FieldSet, "field set TARGET FIELD VALUE"},
    {Op::FieldExpect, "field expect TARGET FIELD VALUE"},
    {Op::FieldAbove, "field above TARGET FIELD VALUE"},
    {Op::FieldBelow, "field below TARGET FIELD VALUE"},
    {Op::FieldNote, "field note TARGET FIELD NAME"},
    {Op::ActiveSet, "active set PATH true|false"},
    {Op::ActiveExpect, "active expect PATH true|false"},
    {Op::KeyHold, "key hold KEY S"},
    {Op::ButtonHold, "button hold NAME S"},
    {Op::KeyTap, "key tap KEY"},
    {Op::KeyDown, "key down KEY"},
    {Op::KeyUp, "key up KEY"},
    {Op::ButtonTap, "button tap NAME"},
    {Op::ClickAt, "click X Y"},
    {Op::ClickOn, "click PATH"},
    {Op::AxisSet, "axis set NAME VALUE"},
    {Op::AxisClear, "axis clear NAME"},
    {Op::TimescaleExpect, "timescale expect VALUE"},
    {Op::SceneExpect, "scene expect N"},
    {Op::SceneWait, "scene wait N S"},
    {Op::LogExpect, "log expect TEXT"},
    {Op::TextAbsent, "text absent TEXT"},
    {Op::Screenshot, "screenshot FILE"},
};

struct Shape {
    std::vector<std::string> words, placeholders;
};

Shape shapeOf(const Syntax& s) {
    Shape out;
    std::string_view u = s.usage;
    while (!u.empty()) {
        size_t space = u.find(' ');
        std::string word(u.substr(0, space));
        u = space == std::string_view::npos ? std::string_view{} : u.substr(space + 1);
        // A word is literal until the first placeholder, which is known by a capital letter or a
        // '|'. "pref set KEY int|string VALUE" gives the words "pref" and "set" and the
        // placeholders "KEY", "int|string" and "VALUE".
        bool literal = out.placeholders.empty() && word.find('|') == std::string::npos &&
                       word.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
        (literal ? out.words : out.placeholders).push_back(std::move(word));
    }
    return out;
}

const std::vector<std::pair<const Syntax*, Shape>>& shapes() {
    // Built once, on first use, and not changed afterwards. parseLine keeps pointers into this
    // vector and the pairs point into kSyntax, so both must stay in place.
    static const auto all = [] {
        std::vector<std::pair<const Syntax*, Shape>> v;
        for (const Syntax& s : kSyntax) v.emplace_back(&s, shapeOf(s));
        return v;
    }();
    return all;
}

bool startsWith(const std::vector<std::string>& values, const std::vector<std::string>& words) {
    if (values.size() < words.size()) return false;
    for (size_t i = 0; i < words.size(); ++i)
        if (values[i] != words[i]) return false;
    return true;
}

// Tells the splitter whether a '#' may begin a value at this point. After "field set" the slot is
// 0, which is TARGET, so the answer is true; after "field" alone no form has all its words yet, so
// it is false.
bool isTargetSlot(const std::vector<std::string>& sofar) {
    for (const auto& [syntax, shape] : shapes()) {
        if (!startsWith(sofar, shape.words)) continue;
        size_t slot = sofar.size() - shape.words.size();
        if (slot < shape.placeholders.size() && shape.placeholders[slot] == "TARGET") return true;
    }
    return false;
}

// Checks the values of a matched command and fills in `c`.
bool readArguments(Command& c, const std::vector<std::string>& a, std::string& error) {
    // The checks below index the arguments directly, relying on parseLine having compared their
    // number with the form's placeholders.
    auto count = [&](const std::string& text, int& out, const char* what) {
        if (parseInt(text, out) && out >= 0) return true;
        error = std::string(what) + " must be a whole number 0 or more, not \"" + text + "\"";
        return false;
    };
    auto seconds = [&](const std::string& text, bool positive) {
        if (parseFloat(text, c.amount) && (positive ? c.amount > 0 : c.amount >= 0)) return true;
        error =
            std::string("the time must be seconds ") + (positive ? "above 0" : "0 or more") + ", not \"" + text + "\"";
        return false;
    };
    auto boolean = [&](const std::string& text) {
        if (text == "true" || text == "false") return c.flag = text == "true", true;
        error = "expected true or false, not \"" + text + "\"";
        return false;
    };
    auto number = [&](const std::string& text) {
        if (parseFloat(text, c.amount)) return true;
        error = "\"" + text + "\" is not a number";
        return false;
    };
    auto target = [&](const std::string& text) { return parseTarget(text, c.target, error); };
    // "@NAME" is the number a field note kept; above and below take "@NAME+N" and "@NAME-N" too.
    auto noted = [&](const std::string& text, bool offset) {
        // A field expectation comes here whatever the field's kind, so an expected value starting
        // with '@' is read as a note and refused for a string field.
        if (!c.field || (c.field->kind != FieldKind::Int && c.field->kind != FieldKind::Float))
            return error = "field " + c.name + " is not a number, so it has no noted value", false;
        // Starts after the '@', which the callers have tested. The cast is needed because isalnum
        // must not get a negative char.
        size_t end = 1;
        while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
        c.note = text.substr(1, end - 1);
        c.amount = 0;
        if (c.note.empty()) return error = "\"" + text + "\" names no note", false;
        if (end == text.size()) return true;
        const bool sign = offset && (text[end] == '+' || text[end] == '-');
        // Traced for "@start-2.5": the name ends at '-', the rest parses as 2.5, and the line
        // below makes it -2.5. The amount itself may not carry a sign, so "@start+-2" is refused,
        // and without offsets anything after the name is an error.
        if (!sign || !parseFloat(text.substr(end + 1), c.amount) || c.amount < 0)
            return error = "\"" + text + "\" is not @NAME" + (offset ? ", @NAME+N or @NAME-N" : ""), false;
        if (text[end] == '-') c.amount = -c.amount;
        return true;
    };

    switch (c.op) {
        case Op::Load:
            return count(a[0], c.number, "the build index");
        case Op::Frames:
            return count(a[0], c.number, "the frame count");
        case Op::SceneExpect:
            return count(a[0], c.number, "the build index");
        case Op::SceneWait:
            return count(a[0], c.number, "the build index") && seconds(a[1], true);
        case Op::Wait:
            return seconds(a[0], false);
        case Op::KeyHold:
        case Op::ButtonHold:
            c.name = a[0];
            return seconds(a[1], true);
        case Op::KeyTap:
        case Op::KeyDown:
        case Op::KeyUp:
        case Op::ButtonTap:
        case Op::ClickOn:
            c.name = a[0];
            return !c.name.empty() || (error = "the name is empty", false);
        case Op::ClickAt:
            if (!parseFloat(a[0], c.x) || !parseFloat(a[1], c.y) || c.x < 0 || c.y < 0)
                return error = "X and Y are pixels, 0 or more, not \"" + a[0] + "\" \"" + a[1] + "\"", false;
            return true;
        case Op::AxisSet:
            c.name = a[0];
            return number(a[1]);
        case Op::AxisClear:
            c.name = a[0];
            return true;
        case Op::TimescaleExpect:
            return number(a[0]);
        case Op::PrefSet:
            c.name = a[0];
            c.value = a[2];
            if (a[1] != "int" && a[1] != "string")
                return error = "the type is int or string, not \"" + a[1] + "\"", false;
            // The flag records that the type is int. The number is then filled as well, while the
            // value keeps the text for both types.
            c.flag = a[1] == "int";
            if (c.flag && !parseInt(a[2], c.number))
                return error = "\"" + a[2] + "\" is not a 32-bit whole number", false;
            return true;
        case Op::PrefExpect:
            c.name = a[0];
            c.value = a[1];
            return true;
        case Op::PrefExpectMissing:
            c.name = a[0];
            return true;
        case Op::Call:
            if (!target(a[0])) return false;
            c.name = a[1];
            // The target must have been read first, as its type is what the method is looked up
            // in.
            if (!c.target.type->findMethod(c.name))
                return error = c.target.type->name + " has no public method \"" + c.name + "\"", false;
            return true;
        case Op::FieldSet:
        case Op::FieldExpect:
            if (!target(a[0])) return false;
            c.name = a[1];
            c.value = a[2];
            c.field = c.target.type->findField(c.name);
            if (!c.field) return error = c.target.type->name + " has no field \"" + c.name + "\"", false;
            if (c.op == Op::FieldSet && c.field->readOnly)
                return error = "field " + c.name + " of " + c.target.type->name + " is read-only", false;
            // Notes are taken out before the check of the text, which would refuse "@name" as a
            // number.
            if (c.op == Op::FieldExpect && c.value.starts_with('@')) return noted(c.value, false);
            return checkFieldText(*c.field, c.value, error);
        case Op::FieldAbove:
        case Op::FieldBelow:
        case Op::FieldNote:
            if (!target(a[0])) return false;
            c.name = a[1];
            c.value = a[2];
            c.field = c.target.type->findField(c.name);
            if (!c.field) return error = c.target.type->name + " has no field \"" + c.name + "\"", false;
            if (c.field->kind != FieldKind::Int && c.field->kind != FieldKind::Float)
                return error = "field " + c.name + " is not a number", false;
            if (c.op == Op::FieldNote) return c.note = a[2], true;
            if (c.value.starts_with('@')) return noted(c.value, true);
            // The limit is read as a float even for a whole-number field, so "above 2.5" is
            // allowed there.
            return number(a[2]);
        case Op::ActiveSet:
        case Op::ActiveExpect:
            c.name = a[0];
            return boolean(a[1]);
        case Op::LogExpect:
        case Op::TextAbsent:
        case Op::Screenshot:
            c.value = a[0];
            return !c.value.empty() || (error = "the value is empty", false);
    }
    // Each op in kSyntax returns from its own case; one added without a case would be accepted
    // with its values unread.
    return true;
}

void parseLine(std::string_view line, int lineNumber, Script& out) {
    LineTokens t = splitLine(line, isTargetSlot);
    auto fail = [&](std::string message) { out.errors.push_back({lineNumber, std::move(message)}); };
    if (!t.error.empty()) return fail(t.error);
    // A blank line or one with only a comment gives neither a command nor an error.
    if (t.values.empty()) return;
    const Syntax* match = nullptr;
    const Shape* shape = nullptr;
    std::string known;
    for (const auto& [syntax, s] : shapes()) {
        if (startsWith(t.values, s.words)) {
            // Forms with the same words ("click X Y", "click PATH") differ by their count of values.
            const bool fits = t.values.size() - s.words.size() == s.placeholders.size();
            // The first form with the right words is kept even if the count is wrong, so that the
            // message can show its usage. A later form with the same words replaces it only if it
            // fits: "click Menu/Play" first meets "click X Y", which wants two values, and then
            // moves to "click PATH".
            if (!match || (fits && shape->words == s.words &&
                           t.values.size() - shape->words.size() != shape->placeholders.size())) {
                match = syntax;
                shape = &s;
            }
            continue;
        }
        if (!match && s.words.size() > 1 && s.words[0] == t.values[0])
            known += std::string(known.empty() ? "" : ", ") + syntax->usage;
    }
    if (!match) {
        // The second word is quoted only when the first one begins some known command: "field foo"
        // is reported whole with the field forms listed, while "jump high" is reported as "jump".
        std::string words = t.values[0] + (t.values.size() > 1 && !known.empty() ? " " + t.values[1] : "");
        return fail("unknown command \"" + words + "\"" + (known.empty() ? "" : "; expected one of: " + known));
    }
    std::vector<std::string> args(t.values.begin() + static_cast<long>(shape->words.size()), t.values.end());
    if (args.size() != shape->placeholders.size()) {
        std::string words;
        for (const std::string& w : shape->words) words += (words.empty() ? "" : " ") + w;
        const size_t n = shape->placeholders.size();
        return fail("\"" + words + "\" takes " + std::to_string(n) + (n == 1 ? " value" : " values") + ": " +
                    match->usage + " (got " + std::to_string(args.size()) + ")");
    }
    Command c;
    c.op = match->op;
    c.line = lineNumber;
    std::string error;
    // A command whose values fail is dropped, so the list holds only commands that were read
    // completely.
    if (!readArguments(c, args, error)) return fail(error);
    out.commands.push_back(std::move(c));
}

}  // namespace

Script parse(std::string_view text, std::string fileName) {
    Script out;
    out.fileName = std::move(fileName);
    int lineNumber = 0;
    // The "<=" lets a last line without a newline, and an empty text, through once. For "a\nb" the
    // position goes 0, 2, 4: the second search finds no newline, so the end becomes 3 and the next
    // position lies past the size, which stops the loop.
    for (size_t pos = 0; pos <= text.size();) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        // Blank and comment lines are counted too, from 1, so that numbers in errors match the
        // script's own lines.
        parseLine(text.substr(pos, end - pos), ++lineNumber, out);
        pos = end + 1;
    }
    return out;
}

std::string Script::errorText() const {
    std::string out;
    for (const ScriptError& e : errors) out += fileName + ":" + std::to_string(e.line) + ": error: " + e.message + "\n";
    return out;
}

std::vector<std::string> commandUsages() {
    std::vector<std::string> out;
    for (const Syntax& s : kSyntax) out.emplace_back(s.usage);
    return out;
}

}  // namespace engine::scenario

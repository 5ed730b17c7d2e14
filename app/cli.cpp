/*
 * Turns the argument list into Options and prints the matching help, both driven by one static
 * table of option rows. parseCommandLine splits each argument into a name and a possible value,
 * looks the name up, decides from the row whether a value is needed, and hands it to the row's
 * function, which checks it and stores it. The first error ends the parse, so a caller has to look
 * at the error before using the options. Options are not checked against each other:
 * --soak-minutes without --soak is accepted. When an option is repeated, the later value replaces
 * the earlier one.
 */
#include "app/cli.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>
#include <vector>

namespace app {
namespace {

using Apply = std::function<bool(Options&, const std::string& value, std::string& error)>;

// A row with a null valueName is a switch and its function gets an empty string. Rows that leave
// out the last field get optionalValue false, so a value is then required.
struct OptionDesc {
    const char* name;
    const char* valueName;  // null for a switch
    const char* help;
    // Returns false after filling in the error text; the parser puts the option's name in front of
    // that text, so rows write only what is wrong with the value.
    Apply apply;
    bool optionalValue = false;  // the value may be left out (the next argument is an option or missing)
};

// Accepts the text only if the whole of it is one number of type T. "12" passes; "12x" stops early
// at the x, and "", " 12" and "+12" do not parse. A number too large for T fails through the error
// code. Float types also accept "inf" and "nan", which is why the rows for seconds and minutes
// test isfinite as well.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Used in the rows as nonEmpty(v, e) && (field = v, true): the field is assigned only after the
// check passes, and the comma makes the whole expression true.
bool nonEmpty(const std::string& value, std::string& error) {
    if (!value.empty()) return true;
    error = "the value is empty";
    return false;
}

// The autopilot's runs take one mode by name, or none for all of them.
bool modeOrAll(const std::string& value, std::string& error) {
    // Empty passes because it stands for all modes; it arrives when the value is left out or
    // written as "--soak=". The names are compared exactly, so "Chase" is refused.
    if (value.empty() || value == "chase" || value == "drift" || value == "freeride" || value == "destruction")
        return true;
    error = "\"" + value + "\" is not chase, drift, freeride or destruction";
    return false;
}

// Built on the first call and kept until the program ends, so pointers to its rows stay valid. The
// order of the rows is the order of the help text.
const std::vector<OptionDesc>& optionTable() {
    static const std::vector<OptionDesc> table = {
        {"--headless", nullptr, "run with no window and no audio device, fixed frame time and seeded random",
         [](Options& o, const std::string&, std::string&) { return o.headless = true; }},
        {"--fullscreen", nullptr,
         "open the window fullscreen (F11 or Alt+Enter switches while playing; the choice is remembered)",
         [](Options& o, const std::string&, std::string&) { return o.fullscreen = true; }},
        {"--gles", nullptr, "draw through OpenGL ES 3.0, as on phones, instead of OpenGL 3.3",
         [](Options& o, const std::string&, std::string&) { return o.gles = true; }},
        {"--script", "FILE", "run the scenario FILE (see docs/scenarios.md) and exit with its result",
         [](Options& o, const std::string& v, std::string& e) { return nonEmpty(v, e) && (o.script = v, true); }},
        {"--platform", "NAME", "the platform the game reports: android (default), iphone or desktop",
         [](Options& o, const std::string& v, std::string& e) {
             engine::PlatformKind k;
             // The comma expression first assigns the message and then yields false, so one return
             // statement both reports and refuses. The other rows with checks use the same form.
             if (!engine::platform::parseKind(v, k))
                 return e = "\"" + v + "\" is not android, iphone or desktop", false;
             o.platform = k;
             return true;
         }},
        {"--memory-mb", "N", "the device memory in MB (0: the device reports none; default: this machine's)",
         [](Options& o, const std::string& v, std::string& e) {
             int mb;
             // The variable has no initial value, but || stops at a failed parse, so it is read
             // only once it has been set. Zero is stored as a real value, distinct from an option
             // that was not given.
             if (!parseNumber(v, mb) || mb < 0) return e = "\"" + v + "\" is not a whole number 0 or more", false;
             o.memoryMB = mb;
             return true;
         }},
        {"--offline", nullptr, "emulate a device with no internet connection (no banners, no free-cash button)",
         [](Options& o, const std::string&, std::string&) { return o.offline = true; }},
        {"--deliver-reminders", nullptr,
         "show the return reminders that are due through the desktop's notification service, mark them shown and "
         "exit (the package's daily timer runs it)",
         [](Options& o, const std::string&, std::string&) { return o.deliverReminders = true; }},
        {"--language", "NAME",
         "the system language: a name such as German or ChineseTraditional, or a locale such as de_DE",
         [](Options& o, const std::string& v, std::string& e) { return nonEmpty(v, e) && (o.language = v, true); }},
        {"--data-dir", "DIR", "keep the save data in DIR (default $XDG_DATA_HOME/pursuit, ~/.local/share/pursuit)",
         [](Options& o, const std::string& v, std::string& e) { return nonEmpty(v, e) && (o.dataDir = v, true); }},
        {"--assets", "DIR", "read the game's assets from DIR (also $PURSUIT_ASSETS)",
         [](Options& o, const std::string& v, std::string& e) { return nonEmpty(v, e) && (o.assetsDir = v, true); }},
        {"--screen", "WxH",
         "the window's size (default: as the last run left it, else 1280x720), or the size of a headless run's "
         "pictures, in pixels",
         [](Options& o, const std::string& v, std::string& e) {
             const size_t x = v.find('x');
             int w = 0, h = 0;
             // "640x480" splits at the first x into 640 and 480. "640x" fails on its empty second
             // half and "640x480x2" on the trailing "x2". The options are written only after both
             // sides pass, so a bad size leaves neither half behind.
             if (x == std::string::npos || !parseNumber(v.substr(0, x), w) || !parseNumber(v.substr(x + 1), h) ||
                 w < 16 || h < 16 || w > 8192 || h > 8192)
                 return e = "\"" + v + "\" is not a size WxH of 16 to 8192 pixels a side", false;
             o.screenWidth = w;
             o.screenHeight = h;
             o.screenGiven = true;
             return true;
         }},
        {"--seed", "N", "seed of the random generator (default: fixed when headless, else from the clock)",
         [](Options& o, const std::string& v, std::string& e) {
             uint64_t seed;
             // The unsigned 64-bit type does the range check: a minus sign does not parse, and a
             // number beyond 64 bits is reported as out of range.
             if (!parseNumber(v, seed)) return e = "\"" + v + "\" is not a whole number 0 or more", false;
             o.seed = seed;
             return true;
         }},
        {"--frame-dt", "S", "the fixed frame time of a headless run in seconds (default 1/60, at most 1/3)",
         [](Options& o, const std::string& v, std::string& e) {
             float dt;
             // The value must be a decimal such as 0.02; the text "1/60" is refused because
             // parsing stops at the slash.
             if (!parseNumber(v, dt) || !std::isfinite(dt) || dt <= 0 || dt > 1.0f / 3.0f)
                 return e = "\"" + v + "\" is not a number of seconds above 0 and at most 0.333", false;
             o.frameDeltaTime = dt;
             return true;
         }},
        {"--quit-after", "S", "quit after S seconds of frame time (a run with no script; in a window, real time)",
         [](Options& o, const std::string& v, std::string& e) {
             float s;
             // Zero is allowed: runLoop tests the limit before its first frame, so the scene loads
             // and no frame runs.
             if (!parseNumber(v, s) || !std::isfinite(s) || s < 0)
                 return e = "\"" + v + "\" is not a number of seconds 0 or more", false;
             o.quitAfter = s;
             return true;
         }},
        {"--fps-cap", "N",
         "a window run draws at most N frames a second (0: as many as the display shows; default: the Options "
         "choice)",
         [](Options& o, const std::string& v, std::string& e) {
             int n;
             // Zero has to stay distinct from not given: framePeriod takes 0 as no cap, 50 as 0.02
             // s between frames, and falls back to the game's own setting only when the optional
             // is empty.
             if (!parseNumber(v, n) || n < 0 || n > 1000)
                 return e = "\"" + v + "\" is not a whole number of frames from 0 to 1000", false;
             o.fpsCap = n;
             return true;
         }},
        {"--notifications", nullptr, "list the notifications the game has scheduled (with --data-dir: there) and exit",
         [](Options& o, const std::string&, std::string&) { return o.notifications = true; }},
        {"--autoplay", nullptr, "the autopilot plays the level, through the same controls as a player",
         [](Options& o, const std::string&, std::string&) { return o.autoplay = true; }},
        {"--check-levels", "[MODE]",
         "play every level (of MODE: chase, drift, freeride or destruction) with the autopilot and print the "
         "results; the save data is a fresh one unless --data-dir is given",
         [](Options& o, const std::string& v, std::string& e) {
             // The mode is checked before any field is set, so a misspelt one does not switch the
             // check on.
             if (!modeOrAll(v, e)) return false;
             o.checkLevels = true;
             o.checkMode = v;
             return true;
         },
         true},
        {"--soak", "[MODE]",
         "play each mode (or MODE) with the autopilot for 30 minutes of game time and check that objects, "
         "memory and frame cost stay flat; a fresh save unless --data-dir is given",
         [](Options& o, const std::string& v, std::string& e) {
             if (!modeOrAll(v, e)) return false;
             o.soak = true;
             o.soakMode = v;
             return true;
         },
         true},
        {"--career", "[N]",
         "the autopilot plays the game as a player does, each menu visit a day after the last: the daily "
         "reward, the cheapest car the cash affords, then the furthest level of each mode in turn; N levels, "
         "or until stopped; a fresh save unless --data-dir is given",
         [](Options& o, const std::string& v, std::string& e) {
             int n = 0;
             // With no value n stays 0, which careerLevels reads as play until stopped. A typed 0
             // is refused, so that meaning comes only from leaving the number out.
             if (!v.empty() && (!parseNumber(v, n) || n < 1))
                 return e = "\"" + v + "\" is not a number of levels 1 or more", false;
             o.career = true;
             o.careerLevels = n;
             return true;
         },
         true},
        {"--soak-minutes", "M", "the game minutes --soak plays each mode (default 30)",
         [](Options& o, const std::string& v, std::string& e) {
             double m;
             // Fractions are fine: 0.5 is thirty seconds of game time. The upper limit is one day.
             if (!parseNumber(v, m) || !std::isfinite(m) || m <= 0 || m > 24 * 60)
                 return e = "\"" + v + "\" is not a number of minutes above 0 and at most 1440", false;
             o.soakMinutes = m;
             return true;
         }},
        {"--level", "N", "with --check-levels: play only level N of each mode",
         [](Options& o, const std::string& v, std::string& e) {
             int level;
             // Zero is refused because checkLevel uses it for all levels, which is what leaving
             // the option out gives.
             if (!parseNumber(v, level) || level < 1) return e = "\"" + v + "\" is not a level number 1 or more", false;
             o.checkLevel = level;
             return true;
         }},
        {"--trace-autopilot", "S", "the autopilot logs what it sees and does every S seconds of game time",
         [](Options& o, const std::string& v, std::string& e) {
             float s;
             if (!parseNumber(v, s) || !std::isfinite(s) || s <= 0)
                 return e = "\"" + v + "\" is not a number of seconds above 0", false;
             o.traceAutopilot = s;
             return true;
         }},
        {"--trace-hash", "S",
         "print \"hash T HEX\" every S seconds of game time: T the seconds since the scene started, HEX a hash of "
         "the bodies, the level's clock and scores and the random generator",
         [](Options& o, const std::string& v, std::string& e) {
             float s;
             if (!parseNumber(v, s) || !std::isfinite(s) || s <= 0)
                 return e = "\"" + v + "\" is not a number of seconds above 0", false;
             o.traceHash = s;
             return true;
         }},
        {"--repeat", "N", "with --check-levels: play the check N times over in one process",
         [](Options& o, const std::string& v, std::string& e) {
             int n;
             if (!parseNumber(v, n) || n < 1 || n > 1000)
                 return e = "\"" + v + "\" is not a whole number 1 to 1000", false;
             o.checkRepeat = n;
             return true;
         }},
        {"--level-seconds", "S", "with --check-levels: end each level after S seconds of game time",
         [](Options& o, const std::string& v, std::string& e) {
             double s;
             // Zero is refused here as well, since levelSeconds uses it to mean the level's own
             // time.
             if (!parseNumber(v, s) || !std::isfinite(s) || s <= 0)
                 return e = "\"" + v + "\" is not a number of seconds above 0", false;
             o.levelSeconds = s;
             return true;
         }},
        {"--trace-shots", "DIR", "with --trace-autopilot: a screenshot with every line, into DIR",
         [](Options& o, const std::string& v, std::string& e) { return nonEmpty(v, e) && (o.traceShots = v, true); }},
        {"--report-frames", nullptr,
         "print \"frame N scene S\" once frame N is saved (the store holds it as \"DebugFrame\")",
         [](Options& o, const std::string&, std::string&) { return o.reportFrames = true; }},
        {"--scene", "N", "start at build index N instead of the start-up scene (a script starts with it loaded)",
         [](Options& o, const std::string& v, std::string& e) {
             int index;
             // Only the lower bound is checked here; an index that cannot be loaded is found out
             // when the scene load fails at start-up.
             if (!parseNumber(v, index) || index < 0) return e = "\"" + v + "\" is not a whole number 0 or more", false;
             o.startScene = index;
             return true;
         }},
        {"--help", nullptr, "print this help and exit",
         [](Options& o, const std::string&, std::string&) { return o.help = true; }},
    };
    return table;
}

// Matches the full name only, with no abbreviations, and returns null for an unknown one. The
// pointer refers to the static table, so the caller may keep it.
const OptionDesc* findOption(std::string_view name) {
    for (const OptionDesc& desc : optionTable())
        if (name == desc.name) return &desc;
    return nullptr;
}

}  // namespace

// Starts at index 1 because argv[0] is the program's name. Options set before an error remain in
// the result beside the error text.
CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine out;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=' only, so "--data-dir=a=b" gives the value "a=b". The value is
        // copied out before the resize cuts it off the name.
        if (size_t eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            inlineValue = arg.substr(eq + 1);
            arg.resize(eq);
        }
        // A bare word is never looked up; it reaches this point only when no option before it took
        // it as a value, and it ends the parse.
        const OptionDesc* desc = arg.starts_with("-") ? findOption(arg) : nullptr;
        if (!desc) {
            out.error = arg.starts_with("-") ? "unknown option '" + arg + "'" : "unexpected argument '" + arg + "'";
            return out;
        }
        std::string value;
        if (!desc->valueName) {
            // Tests that a value was attached, not that it has text, so "--headless=" is refused
            // just like "--headless=1".
            if (inlineValue) {
                out.error = arg + " takes no value";
                return out;
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (desc->optionalValue) {
            // The next argument is taken only if it does not begin with '-': "--career 5" uses the
            // 5, while "--career --gles" leaves --gles for the next turn of the loop. The
            // increment of i keeps a taken value from being parsed again as an argument.
            if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("-")) value = argv[++i];
        } else if (i + 1 < argc) {
            // A required value is taken even if it begins with '-', so "--memory-mb -5" gets the
            // row's message about the number.
            value = argv[++i];
        } else {
            out.error = arg + " needs a value (" + desc->valueName + ")";
            return out;
        }
        std::string error;
        if (!desc->apply(out.options, value, error)) {
            out.error = arg + ": " + error;
            return out;
        }
    }
    return out;
}

std::string usage() {
    std::string out =
        "Usage: pursuit [OPTION]...\n"
        "Pursuit, a police-car driving game. With --headless --script FILE it runs a scenario.\n\n"
        "Options:\n";
    for (const OptionDesc& desc : optionTable()) {
        std::string left = std::string("  ") + desc.name + (desc.valueName ? std::string(" ") + desc.valueName : "");
        // Short names are padded to 22 characters so that the help lines up. The size test matters
        // because resize would cut longer ones: "  --check-levels [MODE]" has 23 and pushes its
        // help one column to the right instead.
        if (left.size() < 22) left.resize(22, ' ');
        out += left + " " + desc.help + "\n";
    }
    return out;
}

}  // namespace app

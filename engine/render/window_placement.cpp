/*
 * Keeps the window's placement in a JSON file and adapts it to the displays present.
 * loadWindowPlacement() accepts a file as a whole or not at all, with absent keys keeping their
 * defaults; saveWindowPlacement() writes the same keys. fitToDisplays() touches no file: it
 * corrects a placement whose display may have shrunk or gone.
 */
#include "engine/render/window_placement.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"

namespace engine::render {
namespace {

using nlohmann::json;

constexpr int kMaxSide = 16384;

bool readSide(const json& j, const char* key, int& out, std::string& fault) {
    if (!j.contains(key)) return true;
    const json& v = j[key];
    // Read as long long so that a number such as 5000000000 fails the range test instead of being
    // narrowed to an int first.
    if (!v.is_number_integer() || v.get<long long>() < kMinWindowSide || v.get<long long>() > kMaxSide)
        return fault = std::string("\"") + key + "\" is not a whole number of " + std::to_string(kMinWindowSide) +
                       " to " + std::to_string(kMaxSide),
               false;
    out = v.get<int>();
    return true;
}

bool readCoordinate(const json& j, const char* key, std::optional<int>& out, std::string& fault) {
    if (!j.contains(key)) return true;
    const json& v = j[key];
    // Negative values are valid: a display left of or above the main one has them. The limit of
    // 65536 either way keeps sums of position and size within int.
    if (!v.is_number_integer() || v.get<long long>() < -kMaxSide * 4 || v.get<long long>() > kMaxSide * 4)
        return fault = std::string("\"") + key + "\" is not a screen coordinate", false;
    out = v.get<int>();
    return true;
}

bool readFlag(const json& j, const char* key, bool& out, std::string& fault) {
    if (!j.contains(key)) return true;
    if (!j[key].is_boolean()) return fault = std::string("\"") + key + "\" is not true or false", false;
    out = j[key].get<bool>();
    return true;
}

long long overlap(const ScreenRect& a, const ScreenRect& b) {
    const long long w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const long long h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    // Both sides are tested because two negative ones would multiply to a positive area:
    // rectangles 10 apart each way would give 100.
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

std::optional<WindowPlacement> loadWindowPlacement(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    const json j = json::parse(text.str(), nullptr, false);
    std::string fault;
    WindowPlacement p;
    if (j.is_discarded() || !j.is_object()) {
        fault = "not a JSON object";
    } else if (readSide(j, "width", p.width, fault) && readSide(j, "height", p.height, fault) &&
               readCoordinate(j, "x", p.x, fault) && readCoordinate(j, "y", p.y, fault) &&
               readFlag(j, "fullscreen", p.fullscreen, fault) && readFlag(j, "maximized", p.maximized, fault)) {
        if (p.x.has_value() != p.y.has_value()) p.x = p.y = std::nullopt;  // half a position says nothing
        return p;
    }
    log::warning(path + ": " + fault + "; the window opens with its default size");
    return std::nullopt;
}

bool saveWindowPlacement(const std::string& path, const WindowPlacement& p) {
    json j = {{"width", p.width}, {"height", p.height}, {"fullscreen", p.fullscreen}, {"maximized", p.maximized}};
    if (p.x && p.y) {
        j["x"] = *p.x;
        j["y"] = *p.y;
    }
    // In the same directory as the target, so the rename can replace it in one step and a failed
    // write leaves the old file whole.
    const std::string fresh = path + ".new";
    {
        // The scope closes the file before the rename, which some systems refuse while it is open.
        std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
        out << j.dump(2) << '\n';
        if (!out.flush()) {
            log::warning(path + ": cannot write the window's size and place");
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(fresh, path, error);
    if (error) {
        log::warning(path + ": cannot write the window's size and place: " + error.message());
        std::filesystem::remove(fresh, error);
        return false;
    }
    return true;
}

WindowPlacement fitToDisplays(WindowPlacement p, const std::vector<ScreenRect>& displays) {
    p.width = std::max(p.width, kMinWindowSide);
    p.height = std::max(p.height, kMinWindowSide);
    if (displays.empty()) {
        p.x = p.y = std::nullopt;
        return p;
    }
    const ScreenRect* on = &displays.front();
    bool placed = false;
    if (p.x && p.y) {
        const ScreenRect window{*p.x, *p.y, p.width, p.height};
        // A display must show more than the best so far, so a tie goes to the earlier one and no
        // overlap leaves placed false.
        long long best = 0;
        for (const ScreenRect& d : displays)
            if (long long area = overlap(window, d); area > best) {
                best = area;
                on = &d;
                placed = true;
            }
    }
    p.width = std::min(p.width, std::max(on->width, kMinWindowSide));
    p.height = std::min(p.height, std::max(on->height, kMinWindowSide));
    if (!placed) {
        p.x = p.y = std::nullopt;
        return p;
    }
    // Runs after the size is cut. On a display 1920 wide at 0, a 1280 wide window at 1500 moves to
    // 640. The inner max keeps the upper bound from falling below the lower, which clamp() does
    // not allow, when the display is narrower than kMinWindowSide.
    p.x = std::clamp(*p.x, on->x, std::max(on->x, on->x + on->width - p.width));
    p.y = std::clamp(*p.y, on->y, std::max(on->y, on->y + on->height - p.height));
    return p;
}

}  // namespace engine::render
